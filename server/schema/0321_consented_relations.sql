-- Whose profile (sign-in address included) a user reads besides its own:
-- only people who agreed to share something with it. A row the caller
-- writes alone (a partner link on its own item, an invitation, a team
-- membership, an attendee row) names someone without asking them, so it
-- counts only once that person answered:
--   * a live partner link, either side: the owner of an item shared with the
--     caller, the partners of the items the caller owns or shares. A link
--     comes from an accepted invitation or, for the team handed to an item,
--     from an accepted membership of the owner's team (the rule below);
--   * an accepted team membership, either side: the owner of a team the
--     caller joined or is invited to (the owner asked), and the members who
--     accepted a team the caller owns or joined;
--   * an attendee who is attending, either side;
--   * the one who invited the caller (the inviter asked). The invitee is read
--     by the inviter once the invitation is accepted, through the link or the
--     attendee row that the answer leaves.
-- Anyone else is seen only as the searches answer (an id, a name and a
-- picture), never with an address.

CREATE OR REPLACE FUNCTION private.related_people() RETURNS SETOF uuid
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    kind record;
    live_links constant text[] := ARRAY['active', 'accepted'];
BEGIN
    FOR kind IN SELECT * FROM (VALUES ('goal'), ('task'), ('habit'), ('event'), ('appointment'), ('odyssey'))
        AS k(name)
    LOOP
        RETURN QUERY EXECUTE format(
            'SELECT user_id FROM public.%1$I WHERE id IN (SELECT private.shared_ids(%2$L)) '
            'UNION SELECT l.%3$I FROM public.%4$I l '
            'WHERE l.status = ANY ($1) '
            'AND (l.%5$I IN (SELECT private.owned_ids(%2$L)) OR l.%5$I IN (SELECT private.partnered_ids(%2$L)))',
            (private.partner_link(kind.name)).item_table, kind.name,
            (private.partner_link(kind.name)).partner_column, (private.partner_link(kind.name)).link_table,
            (private.partner_link(kind.name)).item_column)
            USING live_links;
    END LOOP;
    RETURN QUERY SELECT user_id FROM public.event_attendees
        WHERE user_id IS NOT NULL AND rsvp_status = 'attending'
          AND (event_id IN (SELECT private.owned_ids('event')) OR event_id IN (SELECT private.shared_ids('event')));
    RETURN QUERY SELECT user_id FROM public.appointment_attendees
        WHERE user_id IS NOT NULL AND rsvp_status = 'attending'
          AND (appointment_id IN (SELECT private.owned_ids('appointment'))
               OR appointment_id IN (SELECT private.shared_ids('appointment')));
    RETURN QUERY SELECT user_id FROM public.team_members
        WHERE user_id IS NOT NULL AND status = 'accepted'
          AND (team_id IN (SELECT private.joined_team_ids()) OR team_id IN (SELECT private.owned_ids('team')));
    RETURN QUERY SELECT owner_id FROM public.teams WHERE id IN (SELECT private.member_team_ids());
    RETURN QUERY SELECT inviter_user_id FROM public.partner_invites WHERE private.invite_is_for_caller(partner_invites);
    RETURN QUERY SELECT inviter_user_id FROM public.attendee_invitations WHERE invitee_user_id = auth.uid();
END
$$;

-- A partner link the caller writes itself (the team handed to an item adds
-- its members so) names an accepted member of a team the caller owns; every
-- other link comes from an accepted invitation, which the server writes.
-- The insert half of an upsert of a link that exists is judged as the
-- update it becomes, and an update keeps the link's item and person
-- (private.keep_parent_keys).
CREATE FUNCTION private.partner_link_exists(kind text, item uuid, person uuid) RETURNS boolean
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    names record := private.partner_link(kind);
    present boolean;
BEGIN
    EXECUTE format('SELECT EXISTS (SELECT FROM public.%I WHERE %I = $1 AND %I = $2)',
                   names.link_table, names.item_column, names.partner_column)
        INTO present USING item, person;
    RETURN present;
END
$$;

CREATE FUNCTION private.joined_callers_team(person uuid) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT EXISTS (SELECT FROM public.team_members m JOIN public.teams t ON t.id = m.team_id
                   WHERE t.owner_id = auth.uid() AND m.user_id = person AND m.status = 'accepted')
$$;

CREATE FUNCTION private.guard_partner_link() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
DECLARE
    kind constant text := TG_ARGV[0];
    names record := private.partner_link(kind);
    item constant uuid := (to_jsonb(NEW) ->> names.item_column)::uuid;
    person constant uuid := (to_jsonb(NEW) ->> names.partner_column)::uuid;
BEGIN
    IF current_user NOT IN ('authenticated', 'anon')
       OR private.partner_link_exists(kind, item, person)
       OR (person IS DISTINCT FROM auth.uid() AND private.joined_callers_team(person)) THEN
        RETURN NEW;
    END IF;
    RAISE EXCEPTION 'A partner joins by accepting an invitation, or as an accepted member of the owner''s team'
        USING ERRCODE = '42501';
END
$$;

DO $$
DECLARE
    kind text;
BEGIN
    FOREACH kind IN ARRAY ARRAY['goal', 'task', 'habit', 'event', 'appointment', 'odyssey'] LOOP
        EXECUTE format('CREATE TRIGGER guard_partner_link BEFORE INSERT ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.guard_partner_link(%L)',
                       (private.partner_link(kind)).link_table, kind);
    END LOOP;
END
$$;

-- An attendee's reply is its own: the owner or an editor writes the rest of
-- a row that names another account, and the reply stays what that person
-- (or the invitation answer) made it; a row that comes to name someone new
-- starts unanswered. Kept rather than refused, so a device that uploads an
-- attendee row before it pulled the reply neither fails nor overwrites it.
CREATE FUNCTION private.keep_attendee_reply() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF current_user NOT IN ('authenticated', 'anon') OR NEW.user_id IS NULL OR NEW.user_id = auth.uid() THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.user_id IS NOT DISTINCT FROM NEW.user_id THEN
        NEW.rsvp_status := OLD.rsvp_status;
        NEW.responded_at := OLD.responded_at;
    ELSE
        NEW.rsvp_status := 'pending';
        NEW.responded_at := NULL;
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER keep_attendee_reply BEFORE INSERT OR UPDATE ON public.event_attendees
    FOR EACH ROW EXECUTE FUNCTION private.keep_attendee_reply();
CREATE TRIGGER keep_attendee_reply BEFORE INSERT OR UPDATE ON public.appointment_attendees
    FOR EACH ROW EXECUTE FUNCTION private.keep_attendee_reply();

-- An invitation made to an account (someone found by name, an attendee with
-- an account) never holds that account's address: the inviter reads its
-- invitation rows, and the invitee finds it by account. An invitation to
-- attend keeps the address the inviter gave (the attendee row's) unless it
-- is the account's own.
ALTER TABLE public.partner_invites ALTER COLUMN invitee_email DROP NOT NULL;
ALTER TABLE public.attendee_invitations ALTER COLUMN invitee_email DROP NOT NULL;

CREATE FUNCTION private.keep_account_address_out() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    IF EXISTS (SELECT FROM auth.users WHERE id = NEW.invitee_user_id AND lower(email) = lower(NEW.invitee_email)) THEN
        NEW.invitee_email := NULL;
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER keep_account_address_out BEFORE INSERT OR UPDATE ON public.attendee_invitations
    FOR EACH ROW EXECUTE FUNCTION private.keep_account_address_out();

-- A goal invitation to someone found by name: written as before (its checks,
-- its renewal of a pending invitation, its activity row), then kept without
-- the address, all in the one call, so the inviter never reads it.
ALTER FUNCTION public.create_partner_invite(uuid, text, text, integer, uuid) SET SCHEMA private;
ALTER FUNCTION private.create_partner_invite(uuid, text, text, integer, uuid) RENAME TO write_goal_invitation;

CREATE FUNCTION public.create_partner_invite(p_goal_id uuid, p_invitee_email text, p_role text,
    p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL) RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    invite uuid;
BEGIN
    IF p_invitee_user_id IS NULL THEN
        RETURN private.write_goal_invitation(p_goal_id, p_invitee_email, p_role, p_expires_in_days, NULL);
    END IF;
    -- The renewal finds a waiting invitation by its address.
    UPDATE public.partner_invites
        SET invitee_email = (SELECT lower(email) FROM auth.users WHERE id = p_invitee_user_id)
        WHERE item_type = 'goal' AND item_id = p_goal_id AND status = 'pending'
          AND invitee_user_id = p_invitee_user_id AND invitee_email IS NULL;
    invite := private.write_goal_invitation(p_goal_id, NULL, p_role, p_expires_in_days, p_invitee_user_id);
    UPDATE public.partner_invites SET invitee_email = NULL WHERE id = invite;
    RETURN invite;
END
$$;

REVOKE ALL ON FUNCTION public.create_partner_invite(uuid, text, text, integer, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.create_partner_invite(uuid, text, text, integer, uuid)
    TO authenticated, service_role;

REVOKE ALL ON FUNCTION private.related_people(), private.partner_link_exists(text, uuid, uuid),
    private.joined_callers_team(uuid), private.guard_partner_link(), private.keep_attendee_reply(),
    private.keep_account_address_out(), private.write_goal_invitation(uuid, text, text, integer, uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.related_people(), private.partner_link_exists(text, uuid, uuid),
    private.joined_callers_team(uuid) TO authenticated, service_role;

-- Invitations to attend made before kept the invitee's account address.
UPDATE public.attendee_invitations SET invitee_email = invitee_email;
