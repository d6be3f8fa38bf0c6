-- The later edit wins on the server too.
--
-- A device that holds an edit unsent (offline, during a work timer) uploads
-- it late; by then another device may have stored a later edit of the same
-- row. The client's own rule (a pending row yields only to a later server
-- row) covers the pull; this covers the upload: a client's write whose
-- "updated_at" is earlier than the stored row's leaves the stored row as it
-- is. The write still succeeds (the row comes back as stored), so the
-- device's push goes on, and its next pull brings the winner, which is
-- later than the device's own copy.
--
-- Only writes of the app's roles are held to it: the server's own functions
-- (an owner's deletion reaching the partners' copies …) stamp their changes
-- with the server's clock and must not yield to a device's clock that runs
-- ahead.
CREATE FUNCTION private.keep_newer_row() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF current_user IN ('authenticated', 'anon') AND NEW.updated_at < OLD.updated_at THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END
$$;

DO $$
DECLARE
    synced text;
BEGIN
    FOREACH synced IN ARRAY ARRAY['categories', 'tags', 'entity_type_colors', 'goals', 'timer_sessions',
        'goal_notifications', 'goal_apps', 'task_notifications', 'reminders', 'reminder_notifications',
        'habit_logs', 'time_blocks', 'timeline_settings', 'goal_steps', 'goal_notes', 'note_attachments',
        'participant_progress', 'participant_settings', 'tasks', 'task_steps', 'task_notes', 'habits',
        'habit_notes', 'habit_apps', 'events', 'event_steps', 'event_notes', 'event_attendees', 'appointments',
        'appointment_steps', 'appointment_notes', 'appointment_attendees', 'odysseys', 'odyssey_items',
        'odyssey_notes'] LOOP
        EXECUTE format('CREATE TRIGGER keep_newer_row BEFORE UPDATE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.keep_newer_row()', synced);
    END LOOP;
END
$$;
