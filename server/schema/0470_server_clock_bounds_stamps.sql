-- The server's clock bounds every stamp.
--
-- "The later edit wins" trusts the writer's "updated_at". A device whose
-- clock runs ahead, or a partner who sends a stamp years ahead, would leave a
-- row no later edit could ever replace: every write after it is older, and
-- keep_newer_row keeps the stored row while the request still succeeds. So a
-- stamp later than the server's time plus one minute (room for clocks a
-- little apart) is stored as the server's time, for every writer, on insert
-- and update. Both row triggers bound it: keep_newer_row before it compares
-- (it fires before stamp_row_times), stamp_row_times on every insert and on
-- the tables without the later-edit rule. The bound is written out in each
-- trigger rather than called: a function called per row would be one more
-- call for every row of a bulk write. A table that takes the two
-- triggers, as every synced table does, is bounded without more.

CREATE OR REPLACE FUNCTION private.stamp_row_times() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        NEW.created_at := coalesce(NEW.created_at, now());
        NEW.updated_at := coalesce(NEW.updated_at, now());
        IF NEW.updated_at > now() + interval '1 minute' THEN
            NEW.updated_at := now();
        END IF;
    ELSIF NEW.updated_at IS NOT DISTINCT FROM OLD.updated_at AND NEW IS DISTINCT FROM OLD THEN
        NEW.updated_at := now();
    ELSIF NEW.updated_at > now() + interval '1 minute' THEN
        NEW.updated_at := now();
    END IF;
    RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION private.keep_newer_row() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF NEW.updated_at > now() + interval '1 minute' THEN
        NEW.updated_at := now();
    END IF;
    IF current_user IN ('authenticated', 'anon') AND NEW.updated_at < OLD.updated_at THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END
$$;

-- A row frozen so before this rule takes the server's time once, and its new
-- change order brings it to every device again.
DO $$
DECLARE
    synced regclass;
BEGIN
    FOR synced IN
        SELECT DISTINCT tgrelid::regclass FROM pg_trigger WHERE tgname = 'keep_newer_row' AND NOT tgisinternal
    LOOP
        EXECUTE format('UPDATE %s SET updated_at = now() WHERE updated_at > now() + interval ''1 minute''',
                       synced);
    END LOOP;
END
$$;
