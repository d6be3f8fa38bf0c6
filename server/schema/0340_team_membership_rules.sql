-- A person is a member of a team once: a second membership of the same
-- account is refused (members invited by address alone, without an account,
-- are not counted). Earlier duplicates keep their first row.
DELETE FROM public.team_members later
    USING public.team_members earlier
    WHERE later.team_id = earlier.team_id
      AND later.user_id = earlier.user_id
      AND later.user_id IS NOT NULL
      AND (later.created_at, later.id) > (earlier.created_at, earlier.id);

CREATE UNIQUE INDEX team_members_one_per_user ON public.team_members (team_id, user_id)
    WHERE user_id IS NOT NULL;

-- Only the team's owner adds members (the owner's policy on the table), and
-- a new membership is the owner's own pending invitation: it names the
-- caller as its inviter and waits for the invitee's answer.
CREATE FUNCTION private.guard_new_membership() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF current_user NOT IN ('authenticated', 'anon') THEN
        RETURN NEW;
    END IF;
    IF NOT EXISTS (SELECT FROM public.teams WHERE id = NEW.team_id AND owner_id = auth.uid()) THEN
        RAISE EXCEPTION 'only the team''s owner adds members' USING ERRCODE = '42501';
    END IF;
    IF NEW.invited_by IS DISTINCT FROM auth.uid() OR NEW.status IS DISTINCT FROM 'pending' THEN
        RAISE EXCEPTION 'a new membership is a pending invitation from its team''s owner'
            USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER guard_new_membership BEFORE INSERT ON public.team_members
    FOR EACH ROW EXECUTE FUNCTION private.guard_new_membership();
