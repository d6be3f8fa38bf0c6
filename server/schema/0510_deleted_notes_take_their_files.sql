-- A deleted note takes its files with it.
--
-- Whoever deletes a note may not write the attachments on it (a partner's
-- file on the owner's note is the partner's row). When a note's deletion is
-- stored, every live attachment of it is marked deleted with the server's
-- clock, so that every reader's next pull brings the deletion and nobody
-- reads the files any longer. An attachment row that arrives live for a
-- note already deleted (its upload was still under way when the note went)
-- is stored deleted.
CREATE FUNCTION private.note_is_deleted(note uuid) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT EXISTS (SELECT FROM public.goal_notes WHERE id = note AND deleted_at IS NOT NULL)
        OR EXISTS (SELECT FROM public.task_notes WHERE id = note AND deleted_at IS NOT NULL)
        OR EXISTS (SELECT FROM public.habit_notes WHERE id = note AND deleted_at IS NOT NULL)
        OR EXISTS (SELECT FROM public.event_notes WHERE id = note AND deleted_at IS NOT NULL)
        OR EXISTS (SELECT FROM public.appointment_notes WHERE id = note AND deleted_at IS NOT NULL)
        OR EXISTS (SELECT FROM public.odyssey_notes WHERE id = note AND deleted_at IS NOT NULL)
$$;

CREATE FUNCTION private.delete_attachments_of_note() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    UPDATE public.note_attachments
    SET deleted_at = now(), updated_at = now()
    WHERE note_id = NEW.id AND deleted_at IS NULL;
    RETURN NULL;
END
$$;

CREATE FUNCTION private.keep_attachment_of_deleted_note_deleted() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    IF NEW.deleted_at IS NULL AND private.note_is_deleted(NEW.note_id) THEN
        NEW.deleted_at := now();
    END IF;
    RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION private.note_is_deleted(uuid), private.delete_attachments_of_note(),
    private.keep_attachment_of_deleted_note_deleted() FROM PUBLIC;

DO $$
DECLARE
    notes text;
BEGIN
    FOREACH notes IN ARRAY ARRAY['goal_notes', 'task_notes', 'habit_notes', 'event_notes', 'appointment_notes',
        'odyssey_notes'] LOOP
        EXECUTE format('CREATE TRIGGER delete_attachments_of_note AFTER INSERT OR UPDATE OF deleted_at '
                       'ON public.%I FOR EACH ROW WHEN (NEW.deleted_at IS NOT NULL) '
                       'EXECUTE FUNCTION private.delete_attachments_of_note()', notes);
    END LOOP;
END
$$;

CREATE TRIGGER keep_attachment_of_deleted_note_deleted BEFORE INSERT OR UPDATE ON public.note_attachments
    FOR EACH ROW EXECUTE FUNCTION private.keep_attachment_of_deleted_note_deleted();
