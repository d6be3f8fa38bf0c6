-- Words of the storage addresses ("/object/list/<bucket>", "/object/sign/…",
-- "/object/public/…") can never be bucket names: an address with one of them
-- would otherwise read as an upload into that bucket.
ALTER TABLE storage.buckets ADD CONSTRAINT buckets_id_not_reserved
    CHECK (id NOT IN ('list', 'sign', 'move', 'copy', 'info', 'upload', 'public', 'authenticated'));
