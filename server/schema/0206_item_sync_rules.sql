-- What the sync of tasks, reminders, habits, linked applications and read
-- marks needs of the tables, on top of the ownership and sharing rules.

-- Only the owner deletes an item: an editor changes a shared task or habit
-- but never sets (or clears) its "deleted_at"; a partner's deletion removes
-- only the partner's own copy. Other item tables can take the same trigger.
CREATE FUNCTION private.keep_item_deletion_with_owner() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF current_user IN ('authenticated', 'anon') AND NEW.deleted_at IS DISTINCT FROM OLD.deleted_at
       AND OLD.user_id IS DISTINCT FROM auth.uid() THEN
        RAISE EXCEPTION 'only the owner deletes an item' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER keep_item_deletion_with_owner BEFORE UPDATE ON public.tasks
    FOR EACH ROW EXECUTE FUNCTION private.keep_item_deletion_with_owner();
CREATE TRIGGER keep_item_deletion_with_owner BEFORE UPDATE ON public.habits
    FOR EACH ROW EXECUTE FUNCTION private.keep_item_deletion_with_owner();

-- Notes are written by the item's owner and by its partners, each only its
-- own: a partner of any role writes notes on a task or habit shared with it
-- (the owner policy admits editors only).
CREATE POLICY partner_authors ON public.task_notes FOR ALL TO authenticated
    USING (user_id = auth.uid() AND task_id IN (SELECT private.shared_ids('task')))
    WITH CHECK (user_id = auth.uid() AND task_id IN (SELECT private.shared_ids('task')));
CREATE POLICY partner_authors ON public.habit_notes FOR ALL TO authenticated
    USING (user_id = auth.uid() AND habit_id IN (SELECT private.shared_ids('habit')))
    WITH CHECK (user_id = auth.uid() AND habit_id IN (SELECT private.shared_ids('habit')));

-- A goal or task note's read mark names a note the server holds: a mark sent
-- before its note is refused ("23503") and sent again later. Marks written
-- before this rule are kept as they are (NOT VALID checks new rows only).
ALTER TABLE public.goal_note_read_status
    ADD CONSTRAINT goal_note_read_status_note_id_fkey FOREIGN KEY (note_id)
        REFERENCES public.goal_notes (id) ON DELETE CASCADE NOT VALID;
ALTER TABLE public.task_note_read_status
    ADD CONSTRAINT task_note_read_status_note_id_fkey FOREIGN KEY (note_id)
        REFERENCES public.task_notes (id) ON DELETE CASCADE NOT VALID;

-- A mark names a note the caller may read (or one the server does not hold,
-- which the foreign key then refuses): nobody marks, or learns of, someone
-- else's private note.
DO $$
DECLARE
    marks text;
BEGIN
    FOREACH marks IN ARRAY ARRAY['goal_note_read_status', 'task_note_read_status'] LOOP
        EXECUTE format('CREATE POLICY readable_notes ON public.%I AS RESTRICTIVE FOR INSERT TO authenticated '
                       'WITH CHECK (note_id IN (SELECT private.shared_note_ids()) '
                       'OR NOT private.item_exists(''note'', note_id))', marks);
        EXECUTE format('CREATE POLICY readable_notes_kept ON public.%I AS RESTRICTIVE FOR UPDATE TO authenticated '
                       'USING (true) WITH CHECK (note_id IN (SELECT private.shared_note_ids()) '
                       'OR NOT private.item_exists(''note'', note_id))', marks);
    END LOOP;
END
$$;

-- A mark never moves back: a device that sends an older mark late (one that
-- failed and was sent again) leaves the later time another device wrote.
CREATE FUNCTION private.keep_latest_mark() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    NEW.last_seen_at := greatest(OLD.last_seen_at, NEW.last_seen_at);
    RETURN NEW;
END
$$;

DO $$
DECLARE
    marks text;
BEGIN
    FOREACH marks IN ARRAY ARRAY['goal_note_read_status', 'task_note_read_status', 'habit_note_read_status',
        'event_note_read_status', 'appointment_note_read_status', 'odyssey_note_read_status'] LOOP
        EXECUTE format('CREATE TRIGGER keep_latest_mark BEFORE UPDATE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.keep_latest_mark()', marks);
    END LOOP;
END
$$;

-- Counters and logged amounts are 64-bit on the devices; a 32-bit column
-- would refuse a large one and keep its row unsent for good.
ALTER TABLE public.habits
    ALTER COLUMN current_streak TYPE bigint,
    ALTER COLUMN longest_streak TYPE bigint,
    ALTER COLUMN total_completions TYPE bigint,
    ALTER COLUMN total_slips TYPE bigint;
ALTER TABLE public.habit_logs ALTER COLUMN value TYPE bigint;

-- The pulls read these by owner.
CREATE INDEX habit_logs_user_id_idx ON public.habit_logs (user_id);
CREATE INDEX goal_apps_user_id_idx ON public.goal_apps (user_id);
