-- A deleted account takes its stored files with it.
--
-- The objects of a deleted account lost their owner and stayed: the public
-- bucket still served its pictures, and nobody could remove them. Now an
-- account's objects go with the account (its pictures, and the files and
-- thumbnails of its notes wherever it wrote them: those notes and their
-- attachment rows go with it too). The files themselves live in the
-- gateway's storage folder, which the database cannot reach: each object
-- that goes with its account leaves its bucket and key in
-- storage.removed_files, and the gateway removes those files from its
-- folder within seconds. A partner's own files (on its notes, the account's
-- items included) are the partner's objects and stay.

CREATE TABLE storage.removed_files (
    id bigserial PRIMARY KEY,
    bucket_id text NOT NULL,
    name text NOT NULL,
    removed_at timestamptz NOT NULL DEFAULT now()
);

ALTER TABLE storage.removed_files ENABLE ROW LEVEL SECURITY;
ALTER TABLE storage.removed_files FORCE ROW LEVEL SECURITY;
GRANT ALL ON storage.removed_files TO service_role;
GRANT ALL ON SEQUENCE storage.removed_files_id_seq TO service_role;

-- An object removed through the gateway has its file removed there; one that
-- goes because its account went (or had lost its account before) leaves its
-- file to the gateway's clean-up.
CREATE FUNCTION private.queue_file_of_deleted_account() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    IF OLD.owner IS NULL OR NOT EXISTS (SELECT FROM auth.users WHERE id = OLD.owner) THEN
        INSERT INTO storage.removed_files (bucket_id, name) VALUES (OLD.bucket_id, OLD.name);
    END IF;
    RETURN NULL;
END
$$;

REVOKE ALL ON FUNCTION private.queue_file_of_deleted_account() FROM PUBLIC;

CREATE TRIGGER queue_file_of_deleted_account AFTER DELETE ON storage.objects
    FOR EACH ROW EXECUTE FUNCTION private.queue_file_of_deleted_account();

ALTER TABLE storage.objects
    DROP CONSTRAINT objects_owner_fkey,
    ADD CONSTRAINT objects_owner_fkey FOREIGN KEY (owner) REFERENCES auth.users (id) ON DELETE CASCADE;

-- Owned objects are what the per-account storage bound sums.
CREATE INDEX objects_owner_idx ON storage.objects (owner);

-- Objects whose account was deleted before now go as well.
DO $$
DECLARE
    orphaned bigint;
BEGIN
    DELETE FROM storage.objects WHERE owner IS NULL;
    GET DIAGNOSTICS orphaned = ROW_COUNT;
    IF orphaned > 0 THEN
        RAISE WARNING '% stored objects of deleted accounts removed; the gateway removes their files', orphaned;
    END IF;
END
$$;
