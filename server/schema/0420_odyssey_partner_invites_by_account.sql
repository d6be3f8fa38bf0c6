-- Someone found by name is invited by account: the caller names the
-- account, never its address, and the invitation keeps no address the
-- inviter could read back. Only the odyssey's owner invites, as before.
DROP FUNCTION public.invite_odyssey_partner(uuid, text, text);

CREATE FUNCTION public.invite_odyssey_partner(p_odyssey_id uuid, p_invitee_email text, p_invited_role text,
    p_invitee_user_id uuid DEFAULT NULL)
    RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    odyssey public.odysseys;
    role_name constant text := lower(btrim(coalesce(p_invited_role, '')));
    address text := lower(btrim(coalesce(p_invitee_email, '')));
    invitee uuid;
    invite_id uuid;
BEGIN
    SELECT * INTO odyssey FROM public.odysseys WHERE id = p_odyssey_id AND deleted_at IS NULL;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Odyssey not found' USING ERRCODE = 'P0001';
    END IF;
    IF odyssey.user_id <> caller THEN
        RAISE EXCEPTION 'Only the odyssey''s owner invites partners' USING ERRCODE = '42501';
    END IF;
    IF role_name NOT IN ('viewer', 'coach', 'participant') THEN
        RAISE EXCEPTION 'Unknown role: %', p_invited_role USING ERRCODE = '22023';
    END IF;

    IF p_invitee_user_id IS NOT NULL THEN
        IF NOT private.may_be_found(p_invitee_user_id) THEN
            RAISE EXCEPTION 'No one to invite' USING ERRCODE = 'P0001';
        END IF;
        invitee := p_invitee_user_id;
        address := NULL;
    ELSE
        IF address !~ '^[^@[:space:]]+@[^@[:space:]]+\.[^@[:space:]]+$' OR length(address) > 320 THEN
            RAISE EXCEPTION 'Not an e-mail address' USING ERRCODE = '22023';
        END IF;
        SELECT id INTO invitee FROM auth.users WHERE lower(email) = address;
    END IF;
    IF invitee = caller THEN
        RAISE EXCEPTION 'This odyssey is already yours' USING ERRCODE = 'P0001';
    END IF;
    IF invitee IS NOT NULL AND EXISTS (
        SELECT FROM public.odyssey_partners
        WHERE odyssey_id = p_odyssey_id AND user_id = invitee AND status IN ('active', 'accepted')) THEN
        RAISE EXCEPTION 'This person is already a partner' USING ERRCODE = 'P0001';
    END IF;

    UPDATE public.partner_invites
        SET role = role_name, invitee_user_id = coalesce(invitee, invitee_user_id),
            item_title = odyssey.title, item_description = odyssey.description,
            expires_at = now() + interval '7 days', updated_at = now()
        WHERE item_type = 'odyssey' AND item_id = p_odyssey_id AND status = 'pending'
          AND (lower(invitee_email) = address OR (address IS NULL AND invitee_user_id = invitee))
        RETURNING id INTO invite_id;
    IF invite_id IS NULL THEN
        INSERT INTO public.partner_invites (item_type, item_id, inviter_user_id, invitee_user_id,
                invitee_email, role, item_title, item_description, item_start_date)
            VALUES ('odyssey', p_odyssey_id, caller, invitee, address, role_name, odyssey.title,
                odyssey.description, odyssey.start_date)
            RETURNING id INTO invite_id;
    END IF;
    RETURN invite_id;
END
$$;

REVOKE ALL ON FUNCTION public.invite_odyssey_partner(uuid, text, text, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.invite_odyssey_partner(uuid, text, text, uuid) TO authenticated, service_role;
