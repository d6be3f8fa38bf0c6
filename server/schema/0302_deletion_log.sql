-- Deletions of rows the server removes for good, for the pulls.
--
-- Categories, tags, entity colours, the goals' tag and category links and
-- the timeline settings are deleted outright: no row is left for an
-- incremental read to find, so another device kept its copy and its next
-- edit brought the row back everywhere. Each such deletion leaves a line in
-- "sync_deletions", stamped in the same change order as the rows
-- ("sync_stamp", see sync_change_order), so a pull reads the deletions past
-- its watermark as it reads the changed rows.
--
-- A line names its row by the key a device finds its copy by: the id of a
-- category or tag, a colour's entity type, a link's two ids ("goal_tag"),
-- the timeline settings' owner. One line per row: a second deletion of the
-- same key restamps it, and a row made again under that key takes its line
-- away, so a pull never reads a deletion older than the live row it reads.
CREATE TABLE public.sync_deletions (
    table_name text NOT NULL,
    row_key text NOT NULL,
    -- Whose row it was (a link's goal's owner); the owner reads the line.
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    -- A link's goal: its partners read the line too.
    goal_id uuid,
    deleted_at timestamptz NOT NULL DEFAULT now(),
    sync_stamp bigint NOT NULL DEFAULT 0,
    PRIMARY KEY (table_name, user_id, row_key)
);
CREATE INDEX sync_deletions_sync_stamp_idx ON public.sync_deletions (sync_stamp);

CREATE TRIGGER zz_stamp_sync_order BEFORE INSERT OR UPDATE ON public.sync_deletions
    FOR EACH ROW EXECUTE FUNCTION private.stamp_sync_order();

ALTER TABLE public.sync_deletions ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.sync_deletions FORCE ROW LEVEL SECURITY;
-- Read by the owner and the goal's partners; written by the triggers below
-- only (no policy lets a user write a line).
CREATE POLICY readers ON public.sync_deletions FOR SELECT TO authenticated
    USING (user_id = auth.uid() OR goal_id IN (SELECT private.shared_ids('goal')));

-- The owner and key of a row of a logged table, as the line names them; no
-- owner for a link whose goal is gone (the goal's own deletion travels).
CREATE FUNCTION private.logged_row(tbl text, r record, OUT owner uuid, OUT key text, OUT goal uuid)
    LANGUAGE plpgsql
    STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    CASE tbl
    WHEN 'categories', 'tags' THEN
        owner := r.user_id;
        key := r.id::text;
    WHEN 'entity_type_colors' THEN
        owner := r.user_id;
        key := r.entity_type;
    WHEN 'timeline_settings' THEN
        owner := r.user_id;
        key := r.user_id::text;
    WHEN 'goal_tags' THEN
        goal := r.goal_id;
        owner := (SELECT g.user_id FROM public.goals g WHERE g.id = r.goal_id);
        key := r.goal_id::text || '_' || r.tag_id::text;
    WHEN 'goal_categories' THEN
        goal := r.goal_id;
        owner := (SELECT g.user_id FROM public.goals g WHERE g.id = r.goal_id);
        key := r.goal_id::text || '_' || r.category_id::text;
    END CASE;
END
$$;

CREATE FUNCTION private.log_deletion() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    logged record;
BEGIN
    SELECT * INTO logged FROM private.logged_row(TG_TABLE_NAME, OLD);
    -- A row removed with its owner's account leaves no line: nobody reads it.
    IF logged.owner IS NOT NULL AND EXISTS (SELECT FROM auth.users u WHERE u.id = logged.owner) THEN
        INSERT INTO public.sync_deletions (table_name, row_key, user_id, goal_id)
        VALUES (TG_TABLE_NAME, logged.key, logged.owner, logged.goal)
        ON CONFLICT (table_name, user_id, row_key)
        DO UPDATE SET deleted_at = now(), goal_id = EXCLUDED.goal_id;
    END IF;
    RETURN OLD;
END
$$;

CREATE FUNCTION private.unlog_deletion() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    logged record;
BEGIN
    SELECT * INTO logged FROM private.logged_row(TG_TABLE_NAME, NEW);
    DELETE FROM public.sync_deletions
    WHERE table_name = TG_TABLE_NAME AND user_id = logged.owner AND row_key = logged.key;
    RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION private.logged_row(text, record), private.log_deletion(), private.unlog_deletion()
    FROM PUBLIC;

DO $$
DECLARE
    logged text;
BEGIN
    FOREACH logged IN ARRAY ARRAY['categories', 'tags', 'entity_type_colors', 'goal_tags', 'goal_categories',
        'timeline_settings'] LOOP
        EXECUTE format('CREATE TRIGGER log_deletion AFTER DELETE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.log_deletion()', logged);
        EXECUTE format('CREATE TRIGGER unlog_deletion AFTER INSERT ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.unlog_deletion()', logged);
    END LOOP;
END
$$;

-- The pull's one question names the log too: the answer for every table
-- comes from the question as it was, the log's from the same snapshot.
ALTER FUNCTION public.sync_changes(bigint, uuid) RENAME TO table_changes;
ALTER FUNCTION public.table_changes(bigint, uuid) SET SCHEMA private;

CREATE FUNCTION public.sync_changes(p_since bigint, p_user_id uuid) RETURNS jsonb
    LANGUAGE plpgsql
    STABLE
    SECURITY INVOKER
    SET search_path = ''
    SET plan_cache_mode = force_custom_plan
AS $$
BEGIN
    IF p_since IS NULL THEN
        RETURN private.table_changes(p_since, p_user_id);
    END IF;
    RETURN private.table_changes(p_since, p_user_id) || jsonb_build_object('sync_deletions',
        EXISTS (SELECT 1 FROM public.sync_deletions WHERE sync_stamp >= p_since));
END
$$;

REVOKE EXECUTE ON FUNCTION public.sync_changes(bigint, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.sync_changes(bigint, uuid) TO authenticated, service_role;
