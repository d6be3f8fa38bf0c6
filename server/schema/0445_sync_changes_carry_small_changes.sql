-- The pull's question also brings the changed rows of a small change.
--
-- A sync after one edit on another device asked the question and then read
-- the one changed goal: two round trips where one does. For the tables the
-- goal pull reads as the caller's own rows with every column (goals and the
-- caller's catalogue, timer sessions and goal notifications), the question
-- now reads those rows itself, up to a few, and answers them under "rows";
-- with more, that table is named changed and left to the client's read.
--
-- The rows are read in the question's own snapshot, the one its horizon
-- comes from: every transaction below the horizon had ended before that
-- snapshot was taken, so these rows are all the read sent afterwards would
-- have brought below it, and a row stamped at or past it comes again with
-- the next pull. Row security applies as it does to the read (the function
-- runs as the caller), and the rows are the read's: every column, in stamp
-- order.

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
    CREATE TEMP TABLE sync_tables AS
    SELECT c.relname::text AS name,
           to_regclass(format('public.%I', c.relname || '_user_id_sync_stamp_idx')) IS NOT NULL AS owned,
           c.relname::text = ANY ('{goals,categories,tags,entity_type_colors,timer_sessions,goal_notifications}')
               AS carries
    FROM pg_catalog.pg_class c
    JOIN pg_catalog.pg_trigger tr ON tr.tgrelid = c.oid AND tr.tgname = 'zz_stamp_sync_order'
    WHERE c.relnamespace = 'public'::regnamespace
      AND c.relkind = 'r'
      AND has_table_privilege('authenticated', c.oid, 'SELECT');
    -- Only an owner-keyed table's rows are the client's read of its own rows.
    UPDATE pg_temp.sync_tables SET carries = false WHERE NOT owned;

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
    FROM pg_temp.sync_tables
    WHERE carries;

    SELECT string_agg(CASE WHEN carries
                           THEN format('jsonb_build_object(%L, %I IS NOT NULL)', name, 'rows_' || name)
                           ELSE format('jsonb_build_object(%L, (SELECT t.sync_stamp FROM public.%I t '
                                       'WHERE %s t.sync_stamp >= p_since ORDER BY t.sync_stamp LIMIT 1) IS NOT NULL)',
                                       name, name, CASE WHEN owned THEN 't.user_id = p_user_id AND' ELSE '' END)
                      END,
               ' || ' ORDER BY name)
    INTO probes
    FROM pg_temp.sync_tables;
    DROP TABLE pg_temp.sync_tables;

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
