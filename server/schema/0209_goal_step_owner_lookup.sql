-- The owner check of a goal step read, updated or deleted as one look-up of
-- the step's goal by its key, so that the cost follows the rows a statement
-- touches. The set form read every goal of the account for each statement:
-- a sync that re-reads the few steps changed in the last second paid for all
-- of them. Inserts and upserts keep the set, read once per statement.
--
-- The goals come from a view owned by the schema's owner, so the check never
-- reads through the goals' own policies (as the SECURITY DEFINER sets do),
-- and the view holds the caller's own goals only: the rows of
-- private.owned_ids('goal'). "IS TRUE" keeps the caller test out of the
-- planner's index choice: the look-up goes by the goal's key whatever the
-- statistics say of the account (a plan through the owner index would walk
-- all of the account's goals for every step).
CREATE VIEW private.caller_goals AS
    SELECT id FROM public.goals WHERE (user_id = auth.uid()) IS TRUE;

REVOKE ALL ON private.caller_goals FROM PUBLIC;
GRANT SELECT ON private.caller_goals TO authenticated, service_role;

ALTER POLICY owner_all ON public.goal_steps
    USING (goal_id = (SELECT g.id FROM private.caller_goals g WHERE g.id = goal_steps.goal_id));
