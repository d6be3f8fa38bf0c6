-- The pull's question asks only after the tables a pull consults it for.
--
-- It probed every table the stamp trigger keeps, about forty, though the
-- client reads sixteen of them on every pull whatever the answer says (the
-- events' and appointments' rows, steps, notes and attendees, the odysseys
-- and their items and notes, task steps and notes, note attachments, goal and
-- habit app links): each of those probes cost a lock and an index probe under
-- its row policy for an answer nobody read, a third of the question's time.
--
-- The tables asked after are now listed in private.sync_changes_tables, with
-- whether the answer also carries the caller's rows of a small change (see
-- 0445). A table left out is read on every pull, as the client does with any
-- table the answer does not name; a pull that starts to consult one adds it
-- here and calls private.define_sync_changes() again. Only tables the stamp
-- trigger keeps and the caller may read are asked after, and only an
-- owner-keyed one (its stamp index leads with user_id) carries rows.

CREATE TABLE private.sync_changes_tables (
    table_name text PRIMARY KEY,
    carries_rows boolean NOT NULL DEFAULT false
);

INSERT INTO private.sync_changes_tables (table_name, carries_rows) VALUES
    ('goals', true),
    ('categories', true),
    ('tags', true),
    ('entity_type_colors', true),
    ('timer_sessions', true),
    ('goal_notifications', true),
    ('goal_steps', false),
    ('goal_notes', false),
    ('goal_tags', false),
    ('goal_categories', false),
    ('participant_progress', false),
    ('participant_settings', false),
    ('participant_habit_settings', false),
    ('sync_deletions', false),
    ('tasks', false),
    ('task_notifications', false),
    ('habits', false),
    ('habit_logs', false),
    ('habit_notes', false),
    ('reminders', false),
    ('reminder_notifications', false),
    ('time_blocks', false),
    ('timeline_settings', false);

CREATE OR REPLACE FUNCTION private.define_sync_changes() RETURNS void
    LANGUAGE plpgsql
    SET search_path = ''
AS $define$
DECLARE
    carry_limit constant int := 25;
    declarations text;
    reads text;
    probes text;
    carried text;
    links text;
BEGIN
    CREATE TEMP TABLE asked ON COMMIT DROP AS
    SELECT c.relname::text AS name,
           to_regclass(format('public.%I', c.relname || '_user_id_sync_stamp_idx')) IS NOT NULL AS owned,
           s.carries_rows
               AND to_regclass(format('public.%I', c.relname || '_user_id_sync_stamp_idx')) IS NOT NULL
               AS carries
    FROM private.sync_changes_tables s
    JOIN pg_catalog.pg_class c ON c.relname = s.table_name AND c.relnamespace = 'public'::regnamespace
    JOIN pg_catalog.pg_trigger tr ON tr.tgrelid = c.oid AND tr.tgname = 'zz_stamp_sync_order'
    WHERE c.relkind = 'r'
      AND has_table_privilege('authenticated', c.oid, 'SELECT');

    SELECT coalesce(string_agg(format('%I jsonb;', 'rows_' || name), ' ' ORDER BY name), ''),
           coalesce(string_agg(format('%I := (SELECT jsonb_agg(to_jsonb(r) ORDER BY r.sync_stamp) FROM '
                                      '(SELECT t.* FROM public.%I t WHERE t.user_id = p_user_id '
                                      'AND t.sync_stamp >= p_since ORDER BY t.sync_stamp LIMIT %s) r);',
                                      'rows_' || name, name, carry_limit + 1),
                               ' ' ORDER BY name), ''),
           coalesce(string_agg(format('CASE WHEN jsonb_array_length(%I) <= %s '
                                      'THEN jsonb_build_object(%L, %I) ELSE ''{}''::jsonb END',
                                      'rows_' || name, carry_limit, name, 'rows_' || name),
                               ' || ' ORDER BY name), '''{}''::jsonb')
    INTO declarations, reads, carried
    FROM pg_temp.asked
    WHERE carries;

    SELECT coalesce(string_agg(CASE WHEN carries
                                    THEN format('jsonb_build_object(%L, %I IS NOT NULL)', name, 'rows_' || name)
                                    ELSE format('jsonb_build_object(%L, (SELECT t.sync_stamp FROM public.%I t '
                                                'WHERE %s t.sync_stamp >= p_since ORDER BY t.sync_stamp LIMIT 1) '
                                                'IS NOT NULL)',
                                                name, name, CASE WHEN owned THEN 't.user_id = p_user_id AND' ELSE '' END)
                               END,
                        ' || ' ORDER BY name), '''{}''::jsonb')
    INTO probes
    FROM pg_temp.asked;
    DROP TABLE pg_temp.asked;

    SELECT string_agg(format('jsonb_build_object(%L, EXISTS (SELECT 1 FROM public.%I l '
                             'WHERE l.user_id = p_user_id AND l.status = ANY (%L::text[])))',
                          kind.answer, kind.view, kind.statuses),
               ' || ' ORDER BY kind.answer)
    INTO links
    FROM (VALUES ('goal_partners', 'v_goal_partners_detailed', '{active}'),
                 ('task_partners', 'v_task_partners_detailed', '{active}'),
                 ('event_partners', 'v_event_partners_detailed', '{active}'),
                 ('appointment_partners', 'v_appointment_partners_detailed', '{active}'),
                 ('habit_partners', 'v_habit_partners_detailed', '{active,accepted}'))
        AS kind (answer, view, statuses);

    EXECUTE format($body$
        CREATE OR REPLACE FUNCTION public.sync_changes(p_since bigint, p_user_id uuid) RETURNS jsonb
            LANGUAGE plpgsql
            STABLE
            SECURITY INVOKER
            SET search_path = ''
            SET plan_cache_mode = force_generic_plan
        AS $fn$
        DECLARE
            horizon bigint := pg_snapshot_xmin(pg_current_snapshot())::text::bigint;
            %s
        BEGIN
            IF p_since IS NULL THEN
                RETURN jsonb_build_object('horizon', horizon);
            END IF;
            %s
            RETURN %s || %s || jsonb_build_object('rows', %s, 'horizon', horizon);
        END
        $fn$
    $body$, declarations, reads, probes, links, carried);
END
$define$;

SELECT private.define_sync_changes();
