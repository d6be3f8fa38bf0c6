-- A feature request's vote count follows its votes and nothing else, and
-- only an administrator moves a request through its workflow: the author
-- writes the title and description.
CREATE FUNCTION private.guard_feature_request() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    -- The vote trigger runs as the table owner; requests run as the caller.
    IF current_user NOT IN ('authenticated', 'anon') THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.vote_count <> 0 THEN
            RAISE EXCEPTION 'vote_count is counted from the votes' USING ERRCODE = '42501';
        END IF;
        IF NEW.status IS DISTINCT FROM 'pending' AND NEW.status IS NOT NULL AND NOT private.is_admin() THEN
            RAISE EXCEPTION 'only an administrator sets the status' USING ERRCODE = '42501';
        END IF;
    ELSE
        IF NEW.vote_count IS DISTINCT FROM OLD.vote_count THEN
            RAISE EXCEPTION 'vote_count is counted from the votes' USING ERRCODE = '42501';
        END IF;
        IF NEW.status IS DISTINCT FROM OLD.status AND NOT private.is_admin() THEN
            RAISE EXCEPTION 'only an administrator changes the status' USING ERRCODE = '42501';
        END IF;
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER guard_feature_request BEFORE INSERT OR UPDATE ON public.feature_requests
    FOR EACH ROW EXECUTE FUNCTION private.guard_feature_request();
