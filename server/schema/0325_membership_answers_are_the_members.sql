-- An accepted team membership is the member's own answer: it lets the team's
-- owner and the member read each other and hand the member the owner's items.
-- So no one else makes a membership accepted, neither by changing its status
-- nor by pointing an accepted membership at another person; the owner still
-- manages everything else about it.
CREATE FUNCTION private.keep_membership_answer() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF current_user IN ('authenticated', 'anon') AND NEW.status = 'accepted'
       AND NEW.user_id IS DISTINCT FROM auth.uid()
       AND (OLD.status IS DISTINCT FROM 'accepted' OR NEW.user_id IS DISTINCT FROM OLD.user_id) THEN
        RAISE EXCEPTION 'Only the member accepts a team invitation' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION private.keep_membership_answer() FROM PUBLIC;

CREATE TRIGGER keep_membership_answer BEFORE UPDATE ON public.team_members
    FOR EACH ROW EXECUTE FUNCTION private.keep_membership_answer();
