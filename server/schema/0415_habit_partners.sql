-- Habit sharing as the habit screen drives it: the partners of a habit with
-- their profiles, and inviting them.

-- A habit's partners with each one's profile; the caller sees the links of
-- habits it owns or shares (row-level security of the tables below).
CREATE VIEW public.v_habit_partners_detailed WITH (security_invoker = true) AS
SELECT
    l.id AS link_id,
    l.habit_id,
    l.partner_user_id AS user_id,
    p.display_name,
    p.email,
    p.profile_picture_url,
    l.role,
    l.status,
    l.invited_by,
    l.created_at,
    l.updated_at
FROM public.habit_partners l
LEFT JOIN public.profiles p ON p.id = l.partner_user_id;

-- An invitation to a habit, sent by its owner alone, to an address or to a
-- person found by name (invited by account: the address stays on the server
-- and out of the invitation row). The role is "viewer", "coach" or
-- "participant" in any case, stored lower-cased; the invitation lasts 1 to
-- 30 days. Asking again for the same person while an invitation waits renews
-- it instead of sending a second one. Answers the invitation's id; every
-- refusal raises. Accepting goes through accept_habit_partner_invite.
CREATE FUNCTION public.create_habit_partner_invite(p_habit_id uuid, p_invitee_email text, p_role text,
    p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL) RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    habit public.habits;
    role_name constant text := lower(btrim(coalesce(p_role, '')));
    address text := lower(btrim(coalesce(p_invitee_email, '')));
    invitee uuid;
    invite_id uuid;
BEGIN
    SELECT * INTO habit FROM public.habits WHERE id = p_habit_id AND deleted_at IS NULL;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Habit not found' USING ERRCODE = 'P0001';
    END IF;
    IF habit.user_id <> caller THEN
        RAISE EXCEPTION 'Only the habit''s owner invites partners' USING ERRCODE = '42501';
    END IF;
    IF role_name NOT IN ('viewer', 'coach', 'participant') THEN
        RAISE EXCEPTION 'Unknown role: %', p_role USING ERRCODE = '22023';
    END IF;
    IF p_expires_in_days IS NULL OR p_expires_in_days NOT BETWEEN 1 AND 30 THEN
        RAISE EXCEPTION 'An invitation lasts 1 to 30 days' USING ERRCODE = '22023';
    END IF;

    IF p_invitee_user_id IS NOT NULL THEN
        IF NOT private.may_be_found(p_invitee_user_id) THEN
            RAISE EXCEPTION 'No one to invite' USING ERRCODE = 'P0001';
        END IF;
        invitee := p_invitee_user_id;
        address := NULL;
    ELSE
        IF NOT private.plausible_email(address) OR address !~ '@[^@]+\.[^@.]+$' THEN
            RAISE EXCEPTION 'Not an e-mail address' USING ERRCODE = '22023';
        END IF;
        SELECT id INTO invitee FROM auth.users WHERE lower(email) = address;
    END IF;
    IF invitee = caller THEN
        RAISE EXCEPTION 'You cannot invite yourself' USING ERRCODE = 'P0001';
    END IF;
    IF invitee IS NOT NULL AND EXISTS (
        SELECT FROM public.habit_partners
        WHERE habit_id = p_habit_id AND partner_user_id = invitee AND status IN ('active', 'accepted')) THEN
        RAISE EXCEPTION 'This person is already a partner' USING ERRCODE = 'P0001';
    END IF;

    UPDATE public.partner_invites
        SET role = role_name, invitee_user_id = coalesce(invitee, invitee_user_id),
            expires_at = now() + make_interval(days => p_expires_in_days), item_title = habit.title,
            item_description = habit.description, item_start_date = habit.start_date, updated_at = now()
        WHERE item_type = 'habit' AND item_id = p_habit_id AND status = 'pending'
          AND (lower(invitee_email) = address OR (address IS NULL AND invitee_user_id = invitee))
        RETURNING id INTO invite_id;
    IF invite_id IS NULL THEN
        INSERT INTO public.partner_invites (item_type, item_id, inviter_user_id, invitee_user_id,
                invitee_email, role, item_title, item_description, item_start_date, expires_at)
            VALUES ('habit', p_habit_id, caller, invitee, address, role_name, habit.title, habit.description,
                habit.start_date, now() + make_interval(days => p_expires_in_days))
            RETURNING id INTO invite_id;
    END IF;
    RETURN invite_id;
END
$$;

REVOKE ALL ON FUNCTION public.create_habit_partner_invite(uuid, text, text, integer, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.create_habit_partner_invite(uuid, text, text, integer, uuid)
    TO authenticated, service_role;
