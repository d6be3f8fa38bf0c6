-- Who may invite partners to a goal: its owner and its live editors,
-- participants and mentors, as the goal screen offers the invitation form.
-- A coach guides without sharing the goal further; a viewer only reads.
-- Roles are compared as stored, the way the editing rules compare them.
--
-- The writer behind public.create_partner_invite is otherwise unchanged:
-- its checks, its renewal of a waiting invitation and its activity row.
CREATE OR REPLACE FUNCTION private.write_goal_invitation(p_goal_id uuid, p_invitee_email text, p_role text,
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
          AND role IN ('editor', 'participant', 'mentor') AND status IN ('active', 'accepted')) THEN
        RAISE EXCEPTION 'Only the goal''s owner or a partner who may invite invites partners'
            USING ERRCODE = '42501';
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
