-- An attendee removed for good is never made again under its id.
--
-- A device that held an unsent change of an attendee another device had
-- removed sent it as an upsert, which made the removed row again, unanswered,
-- on the server and on every device. A removal is an edit: the device
-- compares the removal's line in the deletion log with its own change and
-- either lets the attendee go or, where its change is the later, sends it
-- under a new id. An insert under an id the log names as removed is refused,
-- so an upsert that raced the removal, or a device that never asked the log,
-- cannot bring the row back.
-- An attendee made again before this (the lost road above) keeps its row:
-- its stale line goes, so its own updates are taken.
DELETE FROM public.sync_deletions d
WHERE (d.table_name = 'event_attendees'
          AND EXISTS (SELECT FROM public.event_attendees a WHERE a.id::text = d.row_key))
    OR (d.table_name = 'appointment_attendees'
          AND EXISTS (SELECT FROM public.appointment_attendees a WHERE a.id::text = d.row_key));

CREATE INDEX sync_deletions_row_key_idx ON public.sync_deletions (table_name, row_key);

CREATE FUNCTION private.refuse_removed_id() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    IF EXISTS (SELECT FROM public.sync_deletions d WHERE d.table_name = TG_TABLE_NAME AND d.row_key = NEW.id::text)
    THEN
        RAISE EXCEPTION 'The % row % was removed and is not made again', TG_TABLE_NAME, NEW.id
            USING HINT = 'Send the row again under a new id.';
    END IF;
    RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION private.refuse_removed_id() FROM PUBLIC;

CREATE TRIGGER refuse_removed_id BEFORE INSERT ON public.event_attendees
    FOR EACH ROW EXECUTE FUNCTION private.refuse_removed_id();
CREATE TRIGGER refuse_removed_id BEFORE INSERT ON public.appointment_attendees
    FOR EACH ROW EXECUTE FUNCTION private.refuse_removed_id();
