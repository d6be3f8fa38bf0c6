-- One writer of event and appointment partner invitations behind both
-- public functions; the account-only writer of 0405 goes.

-- A partner invitation of an event or appointment, made by its owner, to
-- an address or to an account (someone found by name, who must be one a
-- search may find; such an invitation never holds the account's address).
-- Asking again while one waits for the same address or account renews it.
-- The address-only form of 0203 now calls this one.
CREATE FUNCTION private.write_dated_partner_invite(kind text, item uuid, invitee_address text, invitee uuid,
    offered_role text, days integer) RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    address constant text := CASE WHEN invitee IS NULL THEN lower(btrim(invitee_address)) END;
    found record;
    invite uuid;
BEGIN
    IF offered_role IS NULL OR offered_role NOT IN ('viewer', 'contributor', 'editor') THEN
        RAISE EXCEPTION 'A partner is a viewer, a contributor or an editor' USING ERRCODE = 'P0001';
    END IF;
    IF invitee IS NULL AND NOT private.plausible_email(address) THEN
        RAISE EXCEPTION 'The invitation needs one e-mail address' USING ERRCODE = 'P0001';
    END IF;
    IF days IS NULL OR days NOT BETWEEN 1 AND 30 THEN
        RAISE EXCEPTION 'An invitation lasts 1 to 30 days' USING ERRCODE = 'P0001';
    END IF;
    found := private.dated_item(kind, item);
    IF found.owner <> caller THEN
        RAISE EXCEPTION 'Only the owner invites partners' USING ERRCODE = '42501';
    END IF;
    IF found.gone THEN
        RAISE EXCEPTION 'The % was deleted or cancelled', kind USING ERRCODE = 'P0001';
    END IF;
    IF invitee = caller OR address = private.caller_email() THEN
        RAISE EXCEPTION 'You cannot invite yourself' USING ERRCODE = 'P0001';
    END IF;
    IF invitee IS NOT NULL AND NOT private.may_be_found(invitee) THEN
        RAISE EXCEPTION 'No one to invite' USING ERRCODE = 'P0001';
    END IF;
    UPDATE public.partner_invites
        SET role = offered_role, expires_at = now() + make_interval(days => days),
            item_title = found.title, item_start_date = found.start_date, item_location = found.location
        WHERE item_type = kind AND item_id = item AND status = 'pending'
          AND (CASE WHEN invitee IS NULL THEN lower(invitee_email) = address ELSE invitee_user_id = invitee END)
        RETURNING id INTO invite;
    IF invite IS NULL THEN
        INSERT INTO public.partner_invites (item_type, item_id, inviter_user_id, invitee_user_id, invitee_email,
                role, item_title, item_start_date, item_location, expires_at)
            VALUES (kind, item, caller,
                coalesce(invitee, (SELECT id FROM auth.users WHERE lower(auth.users.email) = address)),
                address, offered_role, found.title, found.start_date, found.location,
                now() + make_interval(days => days))
            RETURNING id INTO invite;
    END IF;
    RETURN invite;
END
$$;

CREATE OR REPLACE FUNCTION private.create_dated_partner_invite(kind text, item uuid, invitee_address text,
    offered_role text, days integer) RETURNS uuid
    LANGUAGE sql
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT private.write_dated_partner_invite(kind, item, invitee_address, NULL, offered_role, days) $$;

CREATE OR REPLACE FUNCTION public.create_event_partner_invite(p_event_id uuid, p_invitee_email text, p_role text,
    p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL) RETURNS uuid
    LANGUAGE sql SET search_path = ''
AS $$ SELECT private.write_dated_partner_invite('event', p_event_id, p_invitee_email, p_invitee_user_id, p_role,
    p_expires_in_days) $$;

CREATE OR REPLACE FUNCTION public.create_appointment_partner_invite(p_appointment_id uuid, p_invitee_email text,
    p_role text, p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL) RETURNS uuid
    LANGUAGE sql SET search_path = ''
AS $$ SELECT private.write_dated_partner_invite('appointment', p_appointment_id, p_invitee_email, p_invitee_user_id,
    p_role, p_expires_in_days) $$;

DROP FUNCTION private.create_dated_partner_invite_for_account(text, uuid, uuid, text, integer);

REVOKE ALL ON FUNCTION private.write_dated_partner_invite(text, uuid, text, uuid, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.write_dated_partner_invite(text, uuid, text, uuid, text, integer)
    TO authenticated, service_role;
