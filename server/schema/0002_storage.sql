-- Object storage bookkeeping: the bytes live in the gateway's storage folder,
-- one row per object here. Reads of private objects go through row-level
-- security as the caller, so later migrations can widen who may read by
-- adding policies (a note's partners reading its attachments).

CREATE SCHEMA IF NOT EXISTS storage;
GRANT USAGE ON SCHEMA storage TO anon, authenticated, service_role;

CREATE TABLE storage.buckets (
    id text PRIMARY KEY,
    public boolean NOT NULL DEFAULT false,
    file_size_limit bigint NOT NULL,
    created_at timestamptz NOT NULL DEFAULT now()
);

INSERT INTO storage.buckets (id, public, file_size_limit) VALUES
    ('note-attachments', false, 50 * 1024 * 1024),
    ('Profile Pics', true, 5 * 1024 * 1024);

CREATE TABLE storage.objects (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    bucket_id text NOT NULL REFERENCES storage.buckets (id),
    name text NOT NULL,
    owner uuid REFERENCES auth.users (id) ON DELETE SET NULL,
    content_type text NOT NULL DEFAULT 'application/octet-stream',
    cache_control text,
    size bigint NOT NULL DEFAULT 0,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    UNIQUE (bucket_id, name)
);

ALTER TABLE storage.buckets ENABLE ROW LEVEL SECURITY;
ALTER TABLE storage.buckets FORCE ROW LEVEL SECURITY;
ALTER TABLE storage.objects ENABLE ROW LEVEL SECURITY;
ALTER TABLE storage.objects FORCE ROW LEVEL SECURITY;

GRANT SELECT ON storage.buckets TO anon, authenticated;
GRANT SELECT ON storage.objects TO anon, authenticated;
GRANT ALL ON storage.buckets, storage.objects TO service_role;

CREATE POLICY buckets_readable ON storage.buckets FOR SELECT TO anon, authenticated USING (true);

CREATE POLICY objects_owner_reads ON storage.objects FOR SELECT TO authenticated
    USING (owner = auth.uid());

CREATE POLICY objects_public_bucket_reads ON storage.objects FOR SELECT TO anon, authenticated
    USING (EXISTS (SELECT FROM storage.buckets b WHERE b.id = bucket_id AND b.public));
