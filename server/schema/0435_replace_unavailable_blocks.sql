-- The scheduling tab makes the caller's unavailable blocks equal to its list
-- in one call: separate delete and upsert requests could leave half a list
-- behind when the second failed, or interleave with another device's update.
-- The caller comes from the token; a listed id that belongs to someone else
-- is refused outright rather than silently skipped, so nobody's row changes.
-- The listed blocks, one per id: a list naming one id twice keeps its last
-- entry, as the client's own list would.
CREATE FUNCTION private.listed_unavailable_blocks(p_blocks jsonb)
    RETURNS TABLE (id uuid, label text, start_time text, end_time text, days integer[])
    LANGUAGE sql IMMUTABLE
    SET search_path = ''
AS $$
    SELECT DISTINCT ON (row.id) row.id, row.label, row.start_time, row.end_time, coalesce(row.days, '{}')
    FROM ROWS FROM (jsonb_to_recordset(p_blocks)
            AS (id uuid, label text, start_time text, end_time text, days integer[]))
        WITH ORDINALITY AS row (id, label, start_time, end_time, days, place)
    ORDER BY row.id, row.place DESC
$$;

CREATE FUNCTION public.replace_unavailable_blocks(p_blocks jsonb) RETURNS integer
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    kept integer;
BEGIN
    IF p_blocks IS NULL OR jsonb_typeof(p_blocks) <> 'array' THEN
        RAISE EXCEPTION 'The blocks are one JSON array' USING ERRCODE = '22023';
    END IF;
    IF EXISTS (SELECT 1 FROM private.listed_unavailable_blocks(p_blocks) listed
               WHERE listed.id IS NULL OR listed.label IS NULL OR listed.start_time IS NULL
                  OR listed.end_time IS NULL) THEN
        RAISE EXCEPTION 'Every block has an id, a label, a start and an end' USING ERRCODE = '22023';
    END IF;
    IF EXISTS (SELECT 1 FROM public.unavailable_blocks stored
               WHERE stored.id IN (SELECT listed.id FROM private.listed_unavailable_blocks(p_blocks) listed)
                 AND stored.user_id <> caller) THEN
        RAISE EXCEPTION 'A block belongs to another user' USING ERRCODE = '42501';
    END IF;
    DELETE FROM public.unavailable_blocks stored
        WHERE stored.user_id = caller
          AND stored.id NOT IN (SELECT listed.id FROM private.listed_unavailable_blocks(p_blocks) listed);
    INSERT INTO public.unavailable_blocks AS stored (id, user_id, label, start_time, end_time, days)
        SELECT listed.id, caller, listed.label, listed.start_time, listed.end_time, listed.days
        FROM private.listed_unavailable_blocks(p_blocks) listed
        ON CONFLICT (id) DO UPDATE
            SET label = excluded.label, start_time = excluded.start_time, end_time = excluded.end_time,
                days = excluded.days, updated_at = now()
            WHERE stored.user_id = caller
              AND (stored.label, stored.start_time, stored.end_time, stored.days)
                  IS DISTINCT FROM (excluded.label, excluded.start_time, excluded.end_time, excluded.days);
    SELECT count(*) INTO kept FROM public.unavailable_blocks stored WHERE stored.user_id = caller;
    RETURN kept;
END
$$;

REVOKE ALL ON FUNCTION private.listed_unavailable_blocks(jsonb) FROM PUBLIC;
REVOKE ALL ON FUNCTION public.replace_unavailable_blocks(jsonb) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.replace_unavailable_blocks(jsonb) TO authenticated, service_role;
