-- Goal sharing as the goal screen drives it: inviting partners, the record
-- of what partners did, and who may be found.

-- An invitation to a goal, sent by its owner or a coach of it, to an address
-- or to a person found by name (whose address stays on the server). The
-- role is "editor" (a participant), "viewer" or "coach" in any case, stored
-- lower-cased. Asking again for the same address while an invitation waits
-- renews that invitation instead of sending a second one. Answers the
-- invitation's id; every refusal raises.
--
-- The invitation names the goal's owner as the one who invites, whoever
-- sends it: only the owner shares an item (see private.accept_invite); the
-- activity row records who sent it.
CREATE FUNCTION public.create_partner_invite(p_goal_id uuid, p_invitee_email text, p_role text,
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
        SELECT u.id, lower(u.email) INTO invitee, address
            FROM auth.users u JOIN public.profiles p ON p.id = u.id
            WHERE u.id = p_invitee_user_id AND p.is_discoverable;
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
          AND lower(invitee_email) = address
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
            -- the address of someone found by name stays on the server
            'email', CASE WHEN p_invitee_user_id IS NULL THEN address END)));
    RETURN invite_id;
END
$$;

REVOKE ALL ON FUNCTION public.create_partner_invite(uuid, text, text, integer, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.create_partner_invite(uuid, text, text, integer, uuid)
    TO authenticated, service_role;

-- Activity payloads are flat objects of texts, whoever writes them: a value
-- of another kind is stored as its text, a null value is left out, and a
-- payload that is no object is none.
CREATE FUNCTION private.payload_as_texts() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF NEW.payload IS NULL OR jsonb_typeof(NEW.payload) <> 'object' THEN
        NEW.payload := NULL;
    ELSE
        NEW.payload := coalesce((SELECT jsonb_object_agg(key, value)
            FROM jsonb_each_text(NEW.payload) WHERE value IS NOT NULL), '{}'::jsonb);
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER payload_as_texts BEFORE INSERT OR UPDATE ON public.goal_partner_events
    FOR EACH ROW EXECUTE FUNCTION private.payload_as_texts();
CREATE TRIGGER payload_as_texts BEFORE INSERT OR UPDATE ON public.event_partner_events
    FOR EACH ROW EXECUTE FUNCTION private.payload_as_texts();
CREATE TRIGGER payload_as_texts BEFORE INSERT OR UPDATE ON public.appointment_partner_events
    FOR EACH ROW EXECUTE FUNCTION private.payload_as_texts();

-- Ending a goal's partner link (the owner removing a partner, a partner
-- leaving) is recorded in the goal's activity in the caller's name. The
-- goal being deleted takes its links and its activity along; nothing is
-- recorded then.
CREATE FUNCTION private.record_goal_partner_removal() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    remover_name text;
    removed_name text;
BEGIN
    IF auth.uid() IS NULL OR NOT EXISTS (SELECT FROM public.goals WHERE id = OLD.goal_id) THEN
        RETURN OLD;
    END IF;
    SELECT display_name INTO remover_name FROM public.profiles WHERE id = auth.uid();
    SELECT display_name INTO removed_name FROM public.profiles WHERE id = OLD.partner_user_id;
    BEGIN
        INSERT INTO public.goal_partner_events (goal_id, actor_user_id, type, payload)
            VALUES (OLD.goal_id, auth.uid(), 'partner_removed', jsonb_strip_nulls(jsonb_build_object(
                'removed_user_id', upper(OLD.partner_user_id::text), 'remover_user_id', upper(auth.uid()::text),
                'message', 'Partner removed from goal', 'remover_name', remover_name,
                'removed_name', removed_name)));
    EXCEPTION WHEN foreign_key_violation THEN
        NULL; -- the goal went in the same statement
    END;
    RETURN OLD;
END
$$;

CREATE TRIGGER record_goal_partner_removal AFTER DELETE ON public.goal_partners
    FOR EACH ROW EXECUTE FUNCTION private.record_goal_partner_removal();

-- One occurrence per place in a recurring goal's series: two devices that
-- complete the same occurrence create its successor once.
ALTER TABLE public.goals ADD CONSTRAINT goals_series_id_occurrence_index_key UNIQUE (series_id, occurrence_index);

-- People are found only when they let themselves be found. Besides those,
-- a user reads its own profile and the profiles of the people it shares
-- something with (partners, owners, team members, both ends of an
-- invitation), which the shared screens show.
CREATE FUNCTION private.related_people() RETURNS SETOF uuid
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    kind record;
BEGIN
    FOR kind IN SELECT * FROM (VALUES ('goal'), ('task'), ('habit'), ('event'), ('appointment'), ('odyssey'))
        AS k(name)
    LOOP
        RETURN QUERY EXECUTE format(
            'SELECT user_id FROM public.%1$I WHERE id IN (SELECT private.partnered_ids(%2$L)) '
            'UNION SELECT l.%3$I FROM public.%4$I l '
            'WHERE l.%5$I IN (SELECT private.owned_ids(%2$L)) OR l.%5$I IN (SELECT private.partnered_ids(%2$L))',
            (private.partner_link(kind.name)).item_table, kind.name,
            (private.partner_link(kind.name)).partner_column, (private.partner_link(kind.name)).link_table,
            (private.partner_link(kind.name)).item_column);
    END LOOP;
    RETURN QUERY SELECT user_id FROM public.team_members
        WHERE team_id IN (SELECT private.member_team_ids()) OR team_id IN (SELECT private.owned_ids('team'));
    RETURN QUERY SELECT owner_id FROM public.teams WHERE id IN (SELECT private.member_team_ids());
    RETURN QUERY SELECT inviter_user_id FROM public.partner_invites WHERE private.invite_is_for_caller(partner_invites);
    RETURN QUERY SELECT invitee_user_id FROM public.partner_invites
        WHERE inviter_user_id = auth.uid() AND invitee_user_id IS NOT NULL;
END
$$;

REVOKE ALL ON FUNCTION private.related_people() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.related_people() TO authenticated, service_role;

DROP POLICY signed_in_reads ON public.profiles;
CREATE POLICY found_or_related_reads ON public.profiles FOR SELECT TO authenticated
    USING (id = auth.uid() OR is_discoverable OR id IN (SELECT private.related_people()));
