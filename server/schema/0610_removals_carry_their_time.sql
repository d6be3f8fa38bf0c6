-- A removal counts from when it was made.
--
-- A device keeps what the user removes while it is offline and sends it at
-- its next sync. The removal went up with the moment it was sent (a soft
-- delete's "deleted_at" and "updated_at"; a plain DELETE for attendees,
-- categories and tags), so a step removed on a laptop yesterday beat a rename
-- made on the desktop an hour ago, and vanished everywhere once the laptop
-- came back. The device now keeps the time of each removal (in the server's
-- time) and sends it:
--   * a soft delete carries it as its "deleted_at" and "updated_at", which
--     keep_newer_row (0301) weighs against the stored row's edit like any
--     other write: a removal older than the stored edit leaves the row as it
--     is;
--   * a row the server removes for good goes through remove_rows, which
--     removes only the rows not edited after the removal, and dates the
--     removal's lines in the deletion log by it, so that another device's
--     unsent change of the row is weighed against the moment of the removal
--     (0553), not the moment it reached the server.
-- A removal dated more than a minute past the server's clock is dated now,
-- as every stamp is (0470). The pulls read the log by its change order, not
-- by these dates, so an early date hides no line.

CREATE FUNCTION public.remove_rows(p_table private.code_text, p_ids uuid[], p_removed_at timestamptz)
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
        USING p_ids, removal;
    GET DIAGNOSTICS removed = ROW_COUNT;
    PERFORM set_config('veyrune.removed_at', '', true);
    RETURN removed;
END
$$;

REVOKE ALL ON FUNCTION public.remove_rows(private.code_text, uuid[], timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.remove_rows(private.code_text, uuid[], timestamptz) TO authenticated;

-- The moment of the removal the statement under way tells of; now for any
-- other deletion.
CREATE FUNCTION private.removal_moment() RETURNS timestamptz
    LANGUAGE sql
    STABLE
    SET search_path = ''
AS $$
    SELECT coalesce(nullif(current_setting('veyrune.removed_at', true), '')::timestamptz, now())
$$;

REVOKE ALL ON FUNCTION private.removal_moment() FROM PUBLIC;

-- As 0520 wrote it, with the line dated by the removal it tells of.
CREATE OR REPLACE FUNCTION private.log_removal() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    removal constant timestamptz := private.removal_moment();
BEGIN
    -- A user removed with their account reads no line.
    INSERT INTO public.sync_deletions (table_name, row_key, user_id, deleted_at)
    SELECT DISTINCT TG_TABLE_NAME, OLD.id::text, reader, removal
    FROM private.removal_readers(TG_TABLE_NAME, OLD) AS reader
    WHERE reader IS NOT NULL AND EXISTS (SELECT FROM auth.users u WHERE u.id = reader)
    ON CONFLICT (table_name, user_id, row_key) DO UPDATE SET deleted_at = EXCLUDED.deleted_at;
    RETURN OLD;
END
$$;

-- As 0302 wrote it, with the line dated by the removal it tells of.
CREATE OR REPLACE FUNCTION private.log_deletion() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    logged record;
    removal constant timestamptz := private.removal_moment();
BEGIN
    SELECT * INTO logged FROM private.logged_row(TG_TABLE_NAME, OLD);
    -- A row removed with its owner's account leaves no line: nobody reads it.
    IF logged.owner IS NOT NULL AND EXISTS (SELECT FROM auth.users u WHERE u.id = logged.owner) THEN
        INSERT INTO public.sync_deletions (table_name, row_key, user_id, goal_id, deleted_at)
        VALUES (TG_TABLE_NAME, logged.key, logged.owner, logged.goal, removal)
        ON CONFLICT (table_name, user_id, row_key)
        DO UPDATE SET deleted_at = EXCLUDED.deleted_at, goal_id = EXCLUDED.goal_id;
    END IF;
    RETURN OLD;
END
$$;
