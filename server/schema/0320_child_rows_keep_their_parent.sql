-- A row under an item (a step, an attendee, a partner link, a note, an
-- odyssey entry …) stays under the item it was written under, and a link
-- keeps the person it names. An editor reaches the rows of a shared item
-- through one policy and the owner of another item through its own; an
-- update judged by both could otherwise carry the owner's row (with its
-- names, addresses and phone numbers) out from under the shared item into
-- the editor's own, where the owner no longer reads it and cannot write it
-- back. Nobody moves such a row, its owner included: a row that belongs
-- elsewhere is deleted and written anew there.
--
-- Every single-column foreign key from one table of the schema to another
-- is such a parent key; keys that the database itself clears when their
-- parent goes ("ON DELETE SET NULL") are not.

CREATE FUNCTION private.keep_parent_keys() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
DECLARE
    key text;
BEGIN
    FOREACH key IN ARRAY TG_ARGV LOOP
        IF (to_jsonb(NEW) -> key) IS DISTINCT FROM (to_jsonb(OLD) -> key) THEN
            RAISE EXCEPTION 'A row stays under the item it was written under ("%" cannot change)', key
                USING ERRCODE = '42501';
        END IF;
    END LOOP;
    RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION private.keep_parent_keys() FROM PUBLIC;

DO $$
DECLARE
    child record;
BEGIN
    FOR child IN
        SELECT c.conrelid::regclass AS tbl, string_agg(quote_literal(a.attname), ', ' ORDER BY a.attname) AS keys
        FROM pg_constraint c
        JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
        WHERE c.contype = 'f' AND cardinality(c.conkey) = 1
          AND c.confdeltype NOT IN ('n', 'd')
          AND (SELECT relnamespace FROM pg_class WHERE oid = c.conrelid) = 'public'::regnamespace
          AND (SELECT relnamespace FROM pg_class WHERE oid = c.confrelid) = 'public'::regnamespace
        GROUP BY c.conrelid
    LOOP
        EXECUTE format('CREATE TRIGGER keep_parent_keys BEFORE UPDATE ON %s '
                       'FOR EACH ROW EXECUTE FUNCTION private.keep_parent_keys(%s)', child.tbl, child.keys);
    END LOOP;
END
$$;
