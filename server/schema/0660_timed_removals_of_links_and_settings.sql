-- A removal of a goal's tag or category, of a colour of a kind of item or of
-- the timeline's settings counts from when it was made.
--
-- These went up as a plain DELETE at the moment the device sent them, so a
-- tag taken off a goal on an offline laptop yesterday took off the same tag
-- the desktop put back on an hour ago, and a colour removed there undid the
-- colour chosen since. They now go by the time of their removal, as steps
-- and attendees do (0610):
--   * a colour and the timeline's settings carry their edit time, and
--     remove_rows removes them only when they were not edited after the
--     removal;
--   * a link has no edit time: it is only made and removed, so the time it
--     was made stands in, and remove_link removes it only when it was not
--     made again after the removal. A link's time is bounded by the server's
--     clock as every edit time is (0470), so that no link is made that no
--     removal could reach.

CREATE OR REPLACE FUNCTION public.remove_rows(p_table private.code_text, p_ids private.id_list, p_removed_at timestamptz)
    RETURNS integer
    LANGUAGE plpgsql
    SECURITY INVOKER
    SET search_path = ''
AS $$
DECLARE
    removal timestamptz := p_removed_at;
    removed integer;
BEGIN
    IF p_table IS NULL OR p_table NOT IN ('event_attendees', 'appointment_attendees', 'categories', 'tags',
                                          'entity_type_colors', 'timeline_settings') THEN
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

CREATE FUNCTION public.remove_link(p_table private.code_text, p_parent_id uuid, p_target_id uuid,
                                   p_removed_at timestamptz)
    RETURNS integer
    LANGUAGE plpgsql
    SECURITY INVOKER
    SET search_path = ''
AS $$
DECLARE
    removal timestamptz := p_removed_at;
    target text;
    removed integer;
BEGIN
    target := CASE p_table WHEN 'goal_tags' THEN 'tag_id' WHEN 'goal_categories' THEN 'category_id' END;
    IF target IS NULL THEN
        RAISE EXCEPTION 'Links of % are not removed by time', p_table USING ERRCODE = '22023';
    END IF;
    IF p_parent_id IS NULL OR p_target_id IS NULL OR removal IS NULL THEN
        RAISE EXCEPTION 'A removal names its link and its time' USING ERRCODE = '22004';
    END IF;
    IF removal > now() + interval '1 minute' THEN
        removal := now();
    END IF;
    PERFORM set_config('veyrune.removed_at', removal::text, true);
    EXECUTE format('DELETE FROM public.%I WHERE goal_id = $1 AND %I = $2 AND created_at <= $3', p_table, target)
        USING p_parent_id, p_target_id, removal;
    GET DIAGNOSTICS removed = ROW_COUNT;
    PERFORM set_config('veyrune.removed_at', '', true);
    RETURN removed;
END
$$;

REVOKE ALL ON FUNCTION public.remove_link(private.code_text, uuid, uuid, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.remove_link(private.code_text, uuid, uuid, timestamptz) TO authenticated;

CREATE FUNCTION private.bound_link_time() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF NEW.created_at > now() + interval '1 minute' THEN
        NEW.created_at := now();
    END IF;
    RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION private.bound_link_time() FROM PUBLIC;

CREATE TRIGGER bound_link_time BEFORE INSERT OR UPDATE ON public.goal_tags
    FOR EACH ROW EXECUTE FUNCTION private.bound_link_time();
CREATE TRIGGER bound_link_time BEFORE INSERT OR UPDATE ON public.goal_categories
    FOR EACH ROW EXECUTE FUNCTION private.bound_link_time();

UPDATE public.goal_tags SET created_at = now() WHERE created_at > now() + interval '1 minute';
UPDATE public.goal_categories SET created_at = now() WHERE created_at > now() + interval '1 minute';
