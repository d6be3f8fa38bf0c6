-- A membership goes up again under its own id when its first upload's answer
-- was lost. The insert guard judges new memberships only: a row already
-- stored under the id turns the upsert into an update, which the update
-- rules judge (the owner manages it, a member only answers).
CREATE OR REPLACE FUNCTION private.guard_new_membership() RETURNS trigger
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
    IF EXISTS (SELECT FROM public.team_members WHERE id = NEW.id) THEN
        RETURN NEW;
    END IF;
    IF NEW.invited_by IS DISTINCT FROM auth.uid() OR NEW.status IS DISTINCT FROM 'pending' THEN
        RAISE EXCEPTION 'a new membership is a pending invitation from its team''s owner'
            USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
END
$$;
