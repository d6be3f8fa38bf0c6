-- Unavailable blocks sync block by block.
--
-- The scheduling tab used to make the caller's rows equal to its whole list
-- (replace_unavailable_blocks): the list of whichever device wrote last won,
-- so a block added on one device was deleted by the next edit on another, and
-- a block deleted on one came back when another, holding the old list,
-- renamed a different one. Now every block is a row with its own edit time
-- and a deletion of its own: a device sends only the blocks it changed, the
-- later edit of each block wins (a deletion is an edit), and a deleted block
-- stays as a row marked deleted, so a device that still holds it learns of
-- the deletion and a late edit made before it cannot bring it back.
--
-- The rows carry the change stamp of the other synced tables, so the pull's
-- question says whether they changed and a quiet sync reads none of them.

ALTER TABLE public.unavailable_blocks ADD COLUMN deleted_at timestamptz;

ALTER TABLE public.unavailable_blocks ADD COLUMN sync_stamp bigint NOT NULL DEFAULT 0;
CREATE TRIGGER zz_stamp_sync_order BEFORE INSERT OR UPDATE ON public.unavailable_blocks
    FOR EACH ROW EXECUTE FUNCTION private.stamp_sync_order();
CREATE INDEX unavailable_blocks_user_id_sync_stamp_idx ON public.unavailable_blocks (user_id, sync_stamp);
INSERT INTO private.sync_changes_tables (table_name) VALUES ('unavailable_blocks');
SELECT private.define_sync_changes();

-- A direct write of the app's roles keeps the later edit too.
CREATE TRIGGER keep_newer_row BEFORE UPDATE ON public.unavailable_blocks
    FOR EACH ROW EXECUTE FUNCTION private.keep_newer_row();

DROP FUNCTION public.replace_unavailable_blocks(jsonb);
DROP FUNCTION private.listed_unavailable_blocks(jsonb);

-- The listed changes, one per id: a list naming one id twice keeps its last
-- entry. A stamp more than a minute ahead of the server's clock is the
-- server's time, so a device whose clock runs ahead cannot freeze a block.
CREATE FUNCTION private.listed_unavailable_block_changes(p_changes jsonb)
    RETURNS TABLE (id uuid, label text, start_time text, end_time text, days integer[],
                   updated_at timestamptz, deleted_at timestamptz)
    LANGUAGE sql STABLE
    SET search_path = ''
AS $$
    SELECT DISTINCT ON (row.id) row.id, row.label, row.start_time, row.end_time, coalesce(row.days, '{}'),
           CASE WHEN row.updated_at > now() + interval '1 minute' THEN now() ELSE row.updated_at END,
           CASE WHEN row.deleted_at > now() + interval '1 minute' THEN now() ELSE row.deleted_at END
    FROM ROWS FROM (jsonb_to_recordset(p_changes)
            AS (id uuid, label text, start_time text, end_time text, days integer[],
                updated_at timestamptz, deleted_at timestamptz))
        WITH ORDINALITY AS row (id, label, start_time, end_time, days, updated_at, deleted_at, place)
    ORDER BY row.id, row.place DESC
$$;

-- Applies the caller's changes in one transaction: each listed block is
-- written, or marked deleted when its change has "deleted_at", unless the
-- stored row holds a later edit. A deletion of a block the server never had
-- changes nothing. An id of another user's row refuses the whole call
-- (42501), so nobody's row changes. Answers how many live blocks the caller
-- has.
CREATE FUNCTION public.apply_unavailable_block_changes(p_changes jsonb) RETURNS integer
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    kept integer;
BEGIN
    IF p_changes IS NULL OR jsonb_typeof(p_changes) <> 'array' THEN
        RAISE EXCEPTION 'The changes are one JSON array' USING ERRCODE = '22023';
    END IF;
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_changes) change WHERE jsonb_typeof(change) <> 'object') THEN
        RAISE EXCEPTION 'Every change is a JSON object' USING ERRCODE = '22023';
    END IF;
    IF EXISTS (SELECT 1 FROM private.listed_unavailable_block_changes(p_changes) change
               WHERE change.id IS NULL OR change.updated_at IS NULL
                  OR (change.deleted_at IS NULL
                      AND (change.label IS NULL OR change.start_time IS NULL OR change.end_time IS NULL))) THEN
        RAISE EXCEPTION 'Every change has an id and a time, every kept block a label, a start and an end'
            USING ERRCODE = '22023';
    END IF;
    IF EXISTS (SELECT 1 FROM public.unavailable_blocks stored
               JOIN private.listed_unavailable_block_changes(p_changes) change ON change.id = stored.id
               WHERE stored.user_id <> caller) THEN
        RAISE EXCEPTION 'A block belongs to another user' USING ERRCODE = '42501';
    END IF;
    UPDATE public.unavailable_blocks stored
        SET deleted_at = change.deleted_at, updated_at = change.updated_at
        FROM private.listed_unavailable_block_changes(p_changes) change
        WHERE stored.id = change.id AND stored.user_id = caller
          AND change.deleted_at IS NOT NULL
          AND change.updated_at >= stored.updated_at
          AND stored.deleted_at IS NULL;
    INSERT INTO public.unavailable_blocks AS stored
            (id, user_id, label, start_time, end_time, days, updated_at, deleted_at)
        SELECT change.id, caller, change.label, change.start_time, change.end_time, change.days,
               change.updated_at, NULL
        FROM private.listed_unavailable_block_changes(p_changes) change
        WHERE change.deleted_at IS NULL
        ON CONFLICT (id) DO UPDATE
            SET label = excluded.label, start_time = excluded.start_time, end_time = excluded.end_time,
                days = excluded.days, updated_at = excluded.updated_at, deleted_at = NULL
            WHERE stored.user_id = caller
              AND excluded.updated_at >= stored.updated_at
              AND (stored.label, stored.start_time, stored.end_time, stored.days, stored.updated_at,
                   stored.deleted_at)
                  IS DISTINCT FROM (excluded.label, excluded.start_time, excluded.end_time, excluded.days,
                                    excluded.updated_at, NULL::timestamptz);
    SELECT count(*) INTO kept FROM public.unavailable_blocks stored
        WHERE stored.user_id = caller AND stored.deleted_at IS NULL;
    RETURN kept;
END
$$;

REVOKE ALL ON FUNCTION private.listed_unavailable_block_changes(jsonb) FROM PUBLIC;
REVOKE ALL ON FUNCTION public.apply_unavailable_block_changes(jsonb) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.apply_unavailable_block_changes(jsonb) TO authenticated, service_role;
