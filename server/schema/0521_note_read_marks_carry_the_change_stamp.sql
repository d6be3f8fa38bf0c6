-- The pull's question asks after the marks of when the user last saw a note
-- of an odyssey, an event or an appointment.
--
-- Those pulls refreshed the marks of every note held on every sync, which a
-- quiet sync no longer runs: a note seen on another device would stay unread
-- here until something else of its kind changed. The marks are the user's own
-- rows; they carry the change stamp, read by owner, and a pull runs when one
-- changed past its watermark.
DO $$
DECLARE
    marks text;
BEGIN
    FOREACH marks IN ARRAY ARRAY['odyssey_note_read_status', 'event_note_read_status',
        'appointment_note_read_status'] LOOP
        EXECUTE format('ALTER TABLE public.%I ADD COLUMN sync_stamp bigint NOT NULL DEFAULT 0', marks);
        EXECUTE format('CREATE TRIGGER zz_stamp_sync_order BEFORE INSERT OR UPDATE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.stamp_sync_order()', marks);
        EXECUTE format('CREATE INDEX %I ON public.%I (user_id, sync_stamp)', marks || '_user_id_sync_stamp_idx',
            marks);
        INSERT INTO private.sync_changes_tables (table_name) VALUES (marks);
    END LOOP;
END
$$;
SELECT private.define_sync_changes();
