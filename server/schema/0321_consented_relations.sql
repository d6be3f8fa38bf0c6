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
-- invitation rows, and the invitee finds it by account.
ALTER TABLE public.partner_invites ALTER COLUMN invitee_email DROP NOT NULL;
ALTER TABLE public.attendee_invitations ALTER COLUMN invitee_email DROP NOT NULL;

-- An invitation to attend names the invitee's account; the address kept
-- with it is the one the inviter gave (the attendee row's), never the
-- account's.
CREATE OR REPLACE FUNCTION private.send_attendee_invitation(kind text, item uuid, invitee uuid, invitee_address text)
    RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    names record := private.dated_kind(kind);
    found record;
    listed boolean;
    invitation uuid;
BEGIN
    found := private.dated_item(kind, item);
    IF NOT found.writable THEN
        RAISE EXCEPTION 'Only the owner or an editor invites attendees' USING ERRCODE = '42501';
    END IF;
    IF found.gone THEN
        RAISE EXCEPTION 'The % was deleted or cancelled', kind USING ERRCODE = 'P0001';
    END IF;
    IF invitee IS NULL OR invitee = caller THEN
        RAISE EXCEPTION 'Nobody invites themselves' USING ERRCODE = 'P0001';
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT FROM public.%I WHERE %I = $1 AND user_id = $2)',
                   names.attendee_table, names.item_column)
        INTO listed USING item, invitee;
    IF NOT listed THEN
        RAISE EXCEPTION 'Only people on the attendee list are invited' USING ERRCODE = 'P0001';
    END IF;
    UPDATE public.attendee_invitations
        SET expires_at = now() + interval '14 days', item_title = found.title,
            item_start_date = found.start_date, item_location = found.location
        WHERE item_type = kind AND item_id = item AND invitee_user_id = invitee AND status = 'pending'
        RETURNING id INTO invitation;
    IF invitation IS NULL THEN
        INSERT INTO public.attendee_invitations (item_type, item_id, inviter_user_id, invitee_user_id,
                invitee_email, item_title, item_start_date, item_location, expires_at)
            VALUES (kind, item, caller, invitee,
                nullif(lower(btrim(invitee_address)), ''),
                found.title, found.start_date, found.location, now() + interval '14 days')
            RETURNING id INTO invitation;
    END IF;
    RETURN invitation;
END
$$;

-- A goal invitation to someone found by name names the account alone: its
-- address stays on the server, out of the invitation the inviter reads and
-- out of the goal's activity. Asking again while it waits renews it.
CREATE OR REPLACE FUNCTION public.create_partner_invite(p_goal_id uuid, p_invitee_email text, p_role text,
    p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL) RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    goal public.goals;
    role_name constant text := lower(btrim(coalesce(p_role, '')));
    address text := lower(btrim(coalesce(p_invitee_email, '')));
    invitee uuid;
    invite_id uuid;
    sender_name text;
    invitee_name text;
BEGIN
    SELECT * INTO goal FROM public.goals WHERE id = p_goal_id AND deleted_at IS NULL;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Goal not found' USING ERRCODE = 'P0001';
    END IF;
    IF goal.user_id <> caller AND NOT EXISTS (
        SELECT FROM public.goal_partners
        WHERE goal_id = p_goal_id AND partner_user_id = caller
          AND lower(role) = 'coach' AND status IN ('active', 'accepted')) THEN
        RAISE EXCEPTION 'Only the goal''s owner or a coach invites partners' USING ERRCODE = '42501';
    END IF;
    IF role_name NOT IN ('editor', 'viewer', 'coach') THEN
        RAISE EXCEPTION 'Unknown role: %', p_role USING ERRCODE = '22023';
    END IF;
    IF p_expires_in_days IS NULL OR p_expires_in_days < 1 OR p_expires_in_days > 365 THEN
        RAISE EXCEPTION 'An invitation lasts 1 to 365 days' USING ERRCODE = '22023';
    END IF;

    IF p_invitee_user_id IS NOT NULL THEN
        -- Someone found by name: only people who let themselves be found.
        SELECT u.id INTO invitee
            FROM auth.users u JOIN public.profiles p ON p.id = u.id
            WHERE u.id = p_invitee_user_id AND p.is_discoverable;
        address := NULL;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No one to invite' USING ERRCODE = 'P0001';
        END IF;
    ELSE
        IF address !~ '^[^@[:space:]]+@[^@[:space:]]+\.[^@[:space:]]+$' OR length(address) > 320 THEN
            RAISE EXCEPTION 'Not an e-mail address' USING ERRCODE = '22023';
        END IF;
        SELECT id INTO invitee FROM auth.users WHERE lower(email) = address;
    END IF;
    IF invitee = caller OR invitee = goal.user_id THEN
        RAISE EXCEPTION 'This person already has the goal' USING ERRCODE = 'P0001';
    END IF;
    IF invitee IS NOT NULL AND EXISTS (
        SELECT FROM public.goal_partners
        WHERE goal_id = p_goal_id AND partner_user_id = invitee AND status IN ('active', 'accepted')) THEN
        RAISE EXCEPTION 'This person is already a partner' USING ERRCODE = 'P0001';
    END IF;

    UPDATE public.partner_invites
        SET role = role_name, invitee_user_id = coalesce(invitee, invitee_user_id),
            expires_at = now() + make_interval(days => p_expires_in_days), updated_at = now()
        WHERE item_type = 'goal' AND item_id = p_goal_id AND status = 'pending'
          AND (lower(invitee_email) = address OR (address IS NULL AND invitee_user_id = invitee))
        RETURNING id INTO invite_id;
    IF invite_id IS NULL THEN
        INSERT INTO public.partner_invites (item_type, item_id, inviter_user_id, invitee_user_id,
                invitee_email, role, item_title, item_description, item_start_date, expires_at)
            VALUES ('goal', p_goal_id, goal.user_id, invitee, address, role_name, goal.title, goal.description,
                goal.start_date, now() + make_interval(days => p_expires_in_days))
            RETURNING id INTO invite_id;
    END IF;

    SELECT display_name INTO sender_name FROM public.profiles WHERE id = caller;
    SELECT display_name INTO invitee_name FROM public.profiles WHERE id = invitee;
    INSERT INTO public.goal_partner_events (goal_id, actor_user_id, target_user_id, type, payload)
        VALUES (p_goal_id, caller, invitee, 'invite_sent', jsonb_strip_nulls(jsonb_build_object(
            'inviter_name', sender_name, 'invitee_name', invitee_name,
            'email', address)));
    RETURN invite_id;
END
$$;

REVOKE ALL ON FUNCTION private.related_people(), private.partner_link_exists(text, uuid, uuid),
    private.joined_callers_team(uuid), private.guard_partner_link(), private.keep_attendee_reply() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.related_people(), private.partner_link_exists(text, uuid, uuid),
    private.joined_callers_team(uuid) TO authenticated, service_role;

-- Invitations to attend made before kept the invitee's account address.
UPDATE public.attendee_invitations i SET invitee_email = NULL
    FROM auth.users u
    WHERE u.id = i.invitee_user_id AND lower(u.email) = lower(i.invitee_email);
