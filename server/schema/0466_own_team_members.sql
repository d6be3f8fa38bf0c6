-- The memberships of the caller's own teams, for the team pull: read beside
-- the teams, it needs no list of their ids first. The row policies of the
-- memberships and the teams still decide what the caller sees
-- (security_invoker), and the teams' owner filter takes only its own teams.
CREATE VIEW public.v_own_team_members WITH (security_invoker = true) AS
SELECT v.*
FROM public.v_team_members v
WHERE v.team_id IN (SELECT t.id FROM public.teams t WHERE t.owner_id = auth.uid());
