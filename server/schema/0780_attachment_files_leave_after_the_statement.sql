-- A deleted attachment's files leave the storage after the statement that
-- deleted it, a few hundred at a time.
--
-- The trigger of a deleted attachment removed its objects inside the
-- deleting statement: one statement that deleted (or deleted again) tens of
-- thousands of attachments held every removed object's row locked until it
-- ended, and each upload of one of those files waited meanwhile, holding
-- one of the gateway's connections. Now the trigger only notes the objects
-- its row names (a read, which locks nothing) in storage.pending_unlinks;
-- once the statement is committed the gateway removes them in pieces, each
-- in a short transaction of its own (private.unlink_queued_files), after
-- every write of notes or attachments and in its periodic clean-up. As
-- before, only the uploader's objects go, and none that a live attachment
-- names.

CREATE TABLE storage.pending_unlinks (
    id bigserial PRIMARY KEY,
    uploader uuid NOT NULL,
    name text NOT NULL
);
ALTER TABLE storage.pending_unlinks ENABLE ROW LEVEL SECURITY;
ALTER TABLE storage.pending_unlinks FORCE ROW LEVEL SECURITY;
GRANT ALL ON storage.pending_unlinks TO service_role;
GRANT ALL ON SEQUENCE storage.pending_unlinks_id_seq TO service_role;

CREATE OR REPLACE FUNCTION private.unlink_files_of_deleted_attachment() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    -- A deletion sent again finds its files gone and notes nothing.
    INSERT INTO storage.pending_unlinks (uploader, name)
    SELECT o.owner, o.name
    FROM storage.objects o
    WHERE o.bucket_id = 'note-attachments' AND o.name = ANY (ARRAY[NEW.file_path, NEW.thumbnail_path])
        AND o.owner = NEW.user_id;
    RETURN NULL;
END
$$;

-- Takes up to `pieces` noted files (the oldest that no other caller is
-- taking) and removes their objects, queueing their bytes for the gateway in
-- storage.unlinked_objects; an object another transaction holds (an upload
-- of it under way) is passed over and stays noted for a later piece. The
-- number of noted files it is done with.
CREATE FUNCTION private.unlink_queued_files(pieces integer) RETURNS integer
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    done integer;
BEGIN
    WITH queued AS (
        SELECT q.id, q.uploader, q.name
        FROM storage.pending_unlinks q
        ORDER BY q.id
        LIMIT pieces
        FOR UPDATE SKIP LOCKED
    ),
    free AS (
        SELECT o.id AS object_id, q.id AS queued_id
        FROM queued q
        JOIN storage.objects o ON o.bucket_id = 'note-attachments' AND o.name = q.name AND o.owner = q.uploader
        FOR UPDATE OF o SKIP LOCKED
    ),
    gone AS (
        DELETE FROM storage.objects o
        USING free f
        WHERE o.id = f.object_id
            AND NOT EXISTS (SELECT FROM public.note_attachments a
                WHERE a.deleted_at IS NULL AND (a.file_path = o.name OR a.thumbnail_path = o.name))
        RETURNING o.bucket_id, o.name
    ),
    noted AS (
        INSERT INTO storage.unlinked_objects (bucket_id, name)
        SELECT DISTINCT bucket_id, name FROM gone
        ON CONFLICT DO NOTHING
    ),
    finished AS (
        DELETE FROM storage.pending_unlinks p
        USING queued q
        WHERE p.id = q.id
            AND (q.id IN (SELECT queued_id FROM free)
                 OR NOT EXISTS (SELECT FROM storage.objects o
                     WHERE o.bucket_id = 'note-attachments' AND o.name = q.name AND o.owner = q.uploader))
        RETURNING p.id
    )
    SELECT count(*) INTO done FROM finished;
    RETURN done;
END
$$;

REVOKE ALL ON FUNCTION private.unlink_queued_files(integer) FROM PUBLIC;

DROP FUNCTION private.unlink_attachment_files(uuid, text[]);
