-- The files attached to notes: whoever may read a note (its author, the
-- item's owner and partners, an attendee for notes not kept for the
-- contributors) reads the stored files of its attachments, and nobody else.
-- An attachment row names its file by path; the file counts only when the
-- attachment's own author stored it, so a row that names someone else's
-- file opens nothing.
CREATE FUNCTION private.readable_attachment_files() RETURNS TABLE (path text, uploader uuid)
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT f.path, a.user_id
    FROM public.note_attachments a
    CROSS JOIN LATERAL (VALUES (a.file_path), (a.thumbnail_path)) AS f(path)
    WHERE a.deleted_at IS NULL AND f.path IS NOT NULL AND a.note_id IN (SELECT private.shared_note_ids())
$$;

REVOKE ALL ON FUNCTION private.readable_attachment_files() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.readable_attachment_files() TO authenticated, service_role;

CREATE POLICY objects_note_readers_read ON storage.objects FOR SELECT TO authenticated
    USING (bucket_id = 'note-attachments'
           AND (name, owner) IN (SELECT path, uploader FROM private.readable_attachment_files()));
