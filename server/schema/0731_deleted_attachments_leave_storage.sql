-- A deleted note's files leave the storage.
--
-- A note's deletion marks its attachments deleted (deleted_notes_take_their_
-- files), but the stored objects stayed, read by no row and kept for ever.
-- Now an attachment stored deleted takes its file and its thumbnail out of
-- the "note-attachments" bucket, unless a live attachment still names them,
-- whoever deleted the note; the gateway, which keeps the bytes, removes the
-- bytes of every object named in "storage.unlinked_objects" once the write
-- that named it is committed.

CREATE TABLE storage.unlinked_objects (
    bucket_id text NOT NULL,
    name text NOT NULL,
    PRIMARY KEY (bucket_id, name)
);
ALTER TABLE storage.unlinked_objects ENABLE ROW LEVEL SECURITY;
ALTER TABLE storage.unlinked_objects FORCE ROW LEVEL SECURITY;
GRANT ALL ON storage.unlinked_objects TO service_role;

CREATE INDEX note_attachments_file_path_idx ON public.note_attachments (file_path);
CREATE INDEX note_attachments_thumbnail_path_idx ON public.note_attachments (thumbnail_path);

-- Removes the objects of `paths` that `uploader` stored and no live
-- attachment names, and queues their bytes. Only the uploader's: a deleted
-- row may name any file, never take another person's.
CREATE FUNCTION private.unlink_attachment_files(uploader uuid, paths text[]) RETURNS void
    LANGUAGE sql
    SECURITY DEFINER
    SET search_path = ''
AS $$
    WITH gone AS (
        DELETE FROM storage.objects o
        WHERE o.bucket_id = 'note-attachments' AND o.name = ANY (paths) AND o.owner = uploader
            AND NOT EXISTS (SELECT FROM public.note_attachments a
                WHERE a.deleted_at IS NULL AND (a.file_path = o.name OR a.thumbnail_path = o.name))
        RETURNING o.bucket_id, o.name
    )
    INSERT INTO storage.unlinked_objects (bucket_id, name)
    SELECT bucket_id, name FROM gone
    ON CONFLICT DO NOTHING;
$$;

CREATE FUNCTION private.unlink_files_of_deleted_attachment() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    PERFORM private.unlink_attachment_files(NEW.user_id, ARRAY[NEW.file_path, NEW.thumbnail_path]);
    RETURN NULL;
END
$$;

REVOKE ALL ON FUNCTION private.unlink_attachment_files(uuid, text[]), private.unlink_files_of_deleted_attachment()
    FROM PUBLIC;

CREATE TRIGGER unlink_files_of_deleted_attachment AFTER INSERT OR UPDATE OF deleted_at
    ON public.note_attachments
    FOR EACH ROW WHEN (NEW.deleted_at IS NOT NULL)
    EXECUTE FUNCTION private.unlink_files_of_deleted_attachment();

-- A deleted row names files nobody reads: its writer sends it again (its
-- own deletion, after the server's) when its files are gone already.
DROP POLICY uploader_on_readable_note ON public.note_attachments;
CREATE POLICY uploader_on_readable_note ON public.note_attachments AS RESTRICTIVE FOR INSERT TO authenticated
    WITH CHECK (deleted_at IS NOT NULL
                OR ((note_id IN (SELECT private.shared_note_ids()) OR NOT private.item_exists('note', note_id))
                    AND file_path IN (SELECT private.own_attachment_files())
                    AND (thumbnail_path IS NULL
                         OR thumbnail_path IN (SELECT private.own_attachment_files()))));

-- The files of attachments deleted before now.
SELECT private.unlink_attachment_files(a.user_id, ARRAY[a.file_path, a.thumbnail_path])
FROM public.note_attachments a
WHERE a.deleted_at IS NOT NULL;
