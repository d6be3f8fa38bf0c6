-- A new attachment of a note and the note's deletion, stored at the same
-- time, no longer slip past each other: each saw the other's table as it was
-- before the other committed, so the attachment stayed live.

-- Whether the note is deleted, its row held until the caller's transaction
-- ends: a deletion of the note stored at the same time as a new attachment
-- of it waits for the attachment's row (and then finds it), or the row waits
-- for the deletion (and then sees it), so that neither slips past the other.
-- (An attachment row that is already stored needs no hold: the deletion's
-- own update of it waits for its lock.)
CREATE OR REPLACE FUNCTION private.note_is_deleted(note uuid) RETURNS boolean
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    deleted boolean;
BEGIN
    SELECT deleted_at IS NOT NULL INTO deleted FROM public.goal_notes WHERE id = note FOR SHARE;
    IF FOUND THEN
        RETURN deleted;
    END IF;
    SELECT deleted_at IS NOT NULL INTO deleted FROM public.task_notes WHERE id = note FOR SHARE;
    IF FOUND THEN
        RETURN deleted;
    END IF;
    SELECT deleted_at IS NOT NULL INTO deleted FROM public.habit_notes WHERE id = note FOR SHARE;
    IF FOUND THEN
        RETURN deleted;
    END IF;
    SELECT deleted_at IS NOT NULL INTO deleted FROM public.event_notes WHERE id = note FOR SHARE;
    IF FOUND THEN
        RETURN deleted;
    END IF;
    SELECT deleted_at IS NOT NULL INTO deleted FROM public.appointment_notes WHERE id = note FOR SHARE;
    IF FOUND THEN
        RETURN deleted;
    END IF;
    SELECT deleted_at IS NOT NULL INTO deleted FROM public.odyssey_notes WHERE id = note FOR SHARE;
    IF FOUND THEN
        RETURN deleted;
    END IF;
    RETURN false;
END
$$;

CREATE OR REPLACE FUNCTION private.keep_attachment_of_deleted_note_deleted() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    IF NEW.deleted_at IS NOT NULL THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF private.note_is_deleted(NEW.note_id) THEN
            NEW.deleted_at := now();
        END IF;
    ELSIF EXISTS (SELECT FROM public.goal_notes WHERE id = NEW.note_id AND deleted_at IS NOT NULL)
        OR EXISTS (SELECT FROM public.task_notes WHERE id = NEW.note_id AND deleted_at IS NOT NULL)
        OR EXISTS (SELECT FROM public.habit_notes WHERE id = NEW.note_id AND deleted_at IS NOT NULL)
        OR EXISTS (SELECT FROM public.event_notes WHERE id = NEW.note_id AND deleted_at IS NOT NULL)
        OR EXISTS (SELECT FROM public.appointment_notes WHERE id = NEW.note_id AND deleted_at IS NOT NULL)
        OR EXISTS (SELECT FROM public.odyssey_notes WHERE id = NEW.note_id AND deleted_at IS NOT NULL) THEN
        NEW.deleted_at := now();
    END IF;
    RETURN NEW;
END
$$;
