-- The ids one removal names are bounded like every argument a client sends
-- (the program sends at most 150 at once).
CREATE DOMAIN private.id_list AS uuid[]
    CONSTRAINT id_list_length CHECK (VALUE IS NULL OR cardinality(VALUE) <= 1000);

DROP FUNCTION public.remove_rows(private.code_text, uuid[], timestamptz);

CREATE FUNCTION public.remove_rows(p_table private.code_text, p_ids private.id_list, p_removed_at timestamptz)
    RETURNS integer
    LANGUAGE plpgsql
    SECURITY INVOKER
    SET search_path = ''
AS $$
DECLARE
    removal timestamptz := p_removed_at;
    removed integer;
BEGIN
    IF p_table IS NULL OR p_table NOT IN ('event_attendees', 'appointment_attendees', 'categories', 'tags') THEN
        RAISE EXCEPTION 'Rows of % are not removed by time', p_table USING ERRCODE = '22023';
    END IF;
    IF p_ids IS NULL OR removal IS NULL THEN
        RAISE EXCEPTION 'A removal names its rows and its time' USING ERRCODE = '22004';
    END IF;
    IF removal > now() + interval '1 minute' THEN
        removal := now();
    END IF;
    -- Read by the log's triggers for the lines of this statement only.
    PERFORM set_config('veyrune.removed_at', removal::text, true);
    EXECUTE format('DELETE FROM public.%I WHERE id = ANY ($1) AND updated_at <= $2', p_table)
        USING p_ids::uuid[], removal;
    GET DIAGNOSTICS removed = ROW_COUNT;
    PERFORM set_config('veyrune.removed_at', '', true);
    RETURN removed;
END
$$;

REVOKE ALL ON FUNCTION public.remove_rows(private.code_text, private.id_list, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.remove_rows(private.code_text, private.id_list, timestamptz) TO authenticated;
