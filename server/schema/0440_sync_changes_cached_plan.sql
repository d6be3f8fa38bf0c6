-- The pull's one question, planned once per connection.
--
-- sync_changes() answered with about forty EXISTS probes planned afresh on
-- every call: on a quiet sync the planning alone cost several times the one
-- bare request the sync should be close to. A plan kept for the
-- connection is planned without the call's values, and a generic EXISTS is
-- planned for its first row: with a third of a table guessed past any
-- watermark, a sequential walk wins the estimate and walks the whole table
-- when nothing changed. Asked as "the lowest stamp at or past the
-- watermark", each probe takes the stamp's index in order whatever the
-- value, so the kept plan is an index range scan from the watermark for
-- every table, the tables read by owner through (user_id, sync_stamp).
--
-- The question is written from the catalog: every table the stamp trigger
-- keeps and the caller may read, owner-keyed where its stamp index leads
-- with user_id. A synced table added later joins by calling
-- private.define_sync_changes() after it is made; until then the client
-- reads it on every pull, as it does any table the answer does not name.

CREATE FUNCTION private.define_sync_changes() RETURNS void
    LANGUAGE plpgsql
    SET search_path = ''
AS $define$
DECLARE
    probes text;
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

    -- One object per table: a function takes at most 100 arguments.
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
            RETURN %s
                || jsonb_build_object('horizon', horizon,
                    -- Shared goals are read whole while any link is live: a
                    -- link that ends is removed, and only the whole list shows it.
                    'goal_partners', EXISTS (SELECT 1 FROM public.v_goal_partners_detailed
                                             WHERE user_id = p_user_id AND status = 'active'));
        END
        $fn$
    $body$, probes);
END
$define$;

REVOKE ALL ON FUNCTION private.define_sync_changes() FROM PUBLIC;

-- Replaced in place, so the rights given to it stay.
SELECT private.define_sync_changes();
DROP FUNCTION private.table_changes(bigint, uuid);
