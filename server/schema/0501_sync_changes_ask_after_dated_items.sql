-- The pull's question asks after events and appointments and their attendees.
--
-- A quiet sync read the user's own events and appointments and the ones they
-- attend on every pull. Asked after, a device that holds none of a kind reads
-- them only when an item or an attendance the user may read changed past its
-- watermark; a device that holds some still reads them whole.
INSERT INTO private.sync_changes_tables (table_name)
VALUES ('events'), ('event_attendees'), ('appointments'), ('appointment_attendees');
SELECT private.define_sync_changes();
