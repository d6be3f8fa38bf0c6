-- What a bucket takes, and who writes an attachment row.
--
-- A bucket may name the content types it stores; the gateway refuses an
-- upload of any other type before a byte is kept. Attachments take the
-- pictures, videos, documents and design files the apps offer to attach, so
-- a page or script can never be stored there for a reader to open. A bucket
-- without a list (the profile pictures) takes any type.
ALTER TABLE storage.buckets ADD COLUMN allowed_mime_types text[];

UPDATE storage.buckets SET allowed_mime_types = ARRAY[
    'image/jpeg', 'image/png', 'image/gif', 'image/webp', 'image/heic',
    'video/mp4', 'video/quicktime', 'video/x-msvideo', 'video/x-matroska', 'video/webm', 'video/mpeg',
    'application/pdf', 'application/zip', 'application/x-zip-compressed',
    'application/x-photoshop', 'image/vnd.adobe.photoshop', 'application/postscript', 'application/illustrator']
WHERE id = 'note-attachments';

-- The caller's own stored attachment files, read once per statement.
CREATE FUNCTION private.own_attachment_files() RETURNS SETOF text
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT name FROM storage.objects WHERE bucket_id = 'note-attachments' AND owner = auth.uid()
$$;

REVOKE ALL ON FUNCTION private.own_attachment_files() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.own_attachment_files() TO authenticated, service_role;

-- On top of the owner policy (the row is the caller's, on the caller's own
-- note or one the server does not hold yet): an attachment is written by the
-- one who stored its files, on a note that caller may read now. A row may
-- still arrive before its note; a row that names a file the caller never
-- stored (someone else's, or none) is refused outright. Marking a row
-- deleted stays open to its writer, whatever became of the note or the
-- file since.
CREATE POLICY uploader_on_readable_note ON public.note_attachments AS RESTRICTIVE FOR INSERT TO authenticated
    WITH CHECK ((note_id IN (SELECT private.shared_note_ids()) OR NOT private.item_exists('note', note_id))
                AND file_path IN (SELECT private.own_attachment_files())
                AND (thumbnail_path IS NULL OR thumbnail_path IN (SELECT private.own_attachment_files())));

CREATE POLICY uploader_on_readable_note_kept ON public.note_attachments AS RESTRICTIVE FOR UPDATE
    TO authenticated
    USING (true)
    WITH CHECK (deleted_at IS NOT NULL
                OR ((note_id IN (SELECT private.shared_note_ids()) OR NOT private.item_exists('note', note_id))
                    AND file_path IN (SELECT private.own_attachment_files())
                    AND (thumbnail_path IS NULL
                         OR thumbnail_path IN (SELECT private.own_attachment_files()))));
