-- Team members read only what is theirs to read.
--
-- A member who joined read every membership row of the team: the addresses
-- of people invited who have not answered, and of invitees who have no
-- account at all, whom nobody asked whether their address may be shown. A
-- team's pending and account-less invitations, with their addresses, are its
-- owner's alone (owner_all) and each invitee's own (member_reads_own);
-- members see the members who accepted, whose names, pictures and addresses
-- their profiles show them already. The view of the members reads through
-- these rules (security_invoker).

DROP POLICY members_read_each_other ON public.team_members;
CREATE POLICY members_read_each_other ON public.team_members FOR SELECT TO authenticated
    USING (status = 'accepted' AND user_id IS NOT NULL AND team_id IN (SELECT private.joined_team_ids()));
