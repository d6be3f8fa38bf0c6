-- Nothing of a partner's is stored under a goal its owner deleted.
--
-- A partner offline while the owner deleted a shared goal wrote a note and
-- set its own priority on it; its next push stored both under the deleted
-- goal, where nobody reads them: the owner's lists hide the goal, and the
-- partner's copy leaves with the deletion. Now a row of a goal's (a note, a
-- step, a partner's own settings or progress, a reminder setting, a link or
-- an app) that anyone but the goal's owner writes while the goal is deleted
-- is refused, so the partner's device keeps it unsent until its next pull
-- takes the copy away and tells the partner what of theirs was not kept.
-- The owner's own rows still go up (a note edited here before the goal was
-- deleted here), and rows written without a caller (the server's own) pass.

CREATE FUNCTION private.refuse_partner_rows_of_deleted_goal() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller uuid := auth.uid();
BEGIN
    IF caller IS NULL THEN
        RETURN NEW;
    END IF;
    -- The goal's row is held until the caller's transaction ends, so a
    -- deletion stored at the same time either waits for this row or is seen.
    PERFORM FROM public.goals WHERE id = NEW.goal_id FOR SHARE;
    IF EXISTS (SELECT FROM public.goals
               WHERE id = NEW.goal_id AND deleted_at IS NOT NULL AND user_id <> caller) THEN
        RAISE EXCEPTION 'The goal % was deleted by its owner', NEW.goal_id
            USING ERRCODE = '42501', HINT = 'goal_deleted_by_owner';
    END IF;
    RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION private.refuse_partner_rows_of_deleted_goal() FROM PUBLIC;

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['goal_notes', 'goal_steps', 'participant_settings', 'participant_progress',
                             'goal_notifications', 'goal_tags', 'goal_categories', 'goal_apps']
    LOOP
        EXECUTE format('CREATE TRIGGER refuse_partner_rows_of_deleted_goal BEFORE INSERT OR UPDATE '
                       'ON public.%I FOR EACH ROW '
                       'EXECUTE FUNCTION private.refuse_partner_rows_of_deleted_goal()', t);
    END LOOP;
END
$$;
