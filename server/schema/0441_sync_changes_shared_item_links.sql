-- The pull's question also answers, for tasks, habits, events and
-- appointments, whether the caller holds any live partner link, as it did
-- for goals alone. Like a goal's, those links end by removal, so only the
-- whole list shows that one ended; but with no live link at all the list is
-- empty, and a quiet sync of a user who shares nothing need not read it.
-- Each answer is the EXISTS of the read the client sends, with its statuses.

CREATE OR REPLACE FUNCTION private.define_sync_changes() RETURNS void
    LANGUAGE plpgsql
    SET search_path = ''
AS $define$
DECLARE
    probes text;
    links text;
BEGIN
    SELECT string_agg(format('jsonb_build_object(%L, (SELECT t.sync_stamp FROM public.%I t '
                             'WHERE %s t.sync_stamp >= p_since ORDER BY t.sync_stamp LIMIT 1) IS NOT NULL)',
                          c.relname, c.relname,
                          CASE WHEN to_regclass(format('public.%I', c.relname || '_user_id_sync_stamp_idx'))
                                    IS NOT NULL
                               THEN 't.user_id = p_user_id AND' ELSE '' END),
               ' || ' ORDER BY c.relname)
    INTO probes
    FROM pg_catalog.pg_class c
    JOIN pg_catalog.pg_trigger tr ON tr.tgrelid = c.oid AND tr.tgname = 'zz_stamp_sync_order'
    WHERE c.relnamespace = 'public'::regnamespace
      AND c.relkind = 'r'
      AND has_table_privilege('authenticated', c.oid, 'SELECT');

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
        BEGIN
            IF p_since IS NULL THEN
                RETURN jsonb_build_object('horizon', horizon);
            END IF;
            RETURN %s || %s || jsonb_build_object('horizon', horizon);
        END
        $fn$
    $body$, probes, links);
END
$define$;

SELECT private.define_sync_changes();
