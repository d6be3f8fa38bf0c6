-- Helpers shared by the app's tables. The "private" schema is not exposed
-- through the REST interface (only "public" is), so nothing here can be
-- called as an RPC; policies reach it because authenticated may use it.

CREATE SCHEMA IF NOT EXISTS private;
REVOKE ALL ON SCHEMA private FROM PUBLIC;
GRANT USAGE ON SCHEMA private TO authenticated, service_role;

-- Row timestamps.
--
-- Clients send "updated_at" with every upload, and the pull's watermark is
-- the newest "updated_at" of the rows it fetched: the value a device wrote
-- must therefore reach the table unchanged, or two devices would disagree
-- about which edit is newer and a re-upload of an unchanged row would move
-- every other device's watermark. So the trigger keeps whatever the writer
-- sends. It stamps now() only where the writer left the stamp alone:
--   * INSERT without "created_at"/"updated_at" (or with JSON null);
--   * UPDATE that changes the row but not "updated_at" (writes that send
--     no stamp: partner links, team rows, the users row, a soft delete that
--     sets only "deleted_at"), so such a change is still seen by pulls;
-- an UPDATE that changes nothing (a repeated upsert of the same values)
-- keeps the row as it was.
CREATE FUNCTION private.stamp_row_times() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        NEW.created_at := coalesce(NEW.created_at, now());
        NEW.updated_at := coalesce(NEW.updated_at, now());
    ELSIF NEW.updated_at IS NOT DISTINCT FROM OLD.updated_at AND NEW IS DISTINCT FROM OLD THEN
        NEW.updated_at := now();
    END IF;
    RETURN NEW;
END
$$;

-- Attaches the timestamp trigger to a table with "created_at" and "updated_at".
CREATE FUNCTION private.stamp_times_on(target regclass) RETURNS void
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    EXECUTE format(
        'CREATE TRIGGER stamp_row_times BEFORE INSERT OR UPDATE ON %s '
        'FOR EACH ROW EXECUTE FUNCTION private.stamp_row_times()', target);
END
$$;
