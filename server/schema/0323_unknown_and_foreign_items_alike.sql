-- An event or appointment that does not exist and one the caller has no
-- share in are refused alike by the invitation and lifecycle functions
-- (cancel, reschedule, invite), so their answers never tell a stranger which
-- ids name someone's item. The people of an item still hear why they may not
-- do a thing to it.
ALTER FUNCTION private.dated_item(text, uuid) RENAME TO stored_dated_item;

CREATE FUNCTION private.dated_item(kind text, item uuid,
    OUT owner uuid, OUT title text, OUT start_date timestamptz, OUT location text,
    OUT target_date timestamptz, OUT gone boolean, OUT writable boolean)
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    IF item NOT IN (SELECT private.writable_ids(kind)) AND item NOT IN (SELECT private.shared_ids(kind)) THEN
        RAISE EXCEPTION 'No such % of yours or shared with you', kind USING ERRCODE = '42501';
    END IF;
    SELECT * INTO owner, title, start_date, location, target_date, gone, writable
        FROM private.stored_dated_item(kind, item);
END
$$;

REVOKE ALL ON FUNCTION private.dated_item(text, uuid), private.stored_dated_item(text, uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.dated_item(text, uuid), private.stored_dated_item(text, uuid)
    TO authenticated, service_role;
