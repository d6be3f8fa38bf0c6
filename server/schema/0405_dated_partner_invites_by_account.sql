-- Sharing an event or appointment as its screen drives it: the owner invites
-- someone found by name by their account, and ending a partner link (the
-- owner removing a partner, a partner leaving) is recorded by the server in
-- the caller's name, since a partner who left may no longer write the item's
-- activity.

-- An invitation to an account never holds that account's address; asking
-- again while it waits renews it. The person must be one a search may find.
CREATE FUNCTION private.create_dated_partner_invite_for_account(kind text, item uuid, invitee uuid,
    offered_role text, days integer) RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    found record;
    invite uuid;
BEGIN
    IF offered_role IS NULL OR offered_role NOT IN ('viewer', 'contributor', 'editor') THEN
        RAISE EXCEPTION 'A partner is a viewer, a contributor or an editor' USING ERRCODE = 'P0001';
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
    IF invitee = caller THEN
        RAISE EXCEPTION 'You cannot invite yourself' USING ERRCODE = 'P0001';
    END IF;
    IF NOT private.may_be_found(invitee) THEN
        RAISE EXCEPTION 'No one to invite' USING ERRCODE = 'P0001';
    END IF;
    UPDATE public.partner_invites
        SET role = offered_role, expires_at = now() + make_interval(days => days),
            item_title = found.title, item_start_date = found.start_date, item_location = found.location
        WHERE item_type = kind AND item_id = item AND invitee_user_id = invitee AND status = 'pending'
        RETURNING id INTO invite;
    IF invite IS NULL THEN
        INSERT INTO public.partner_invites (item_type, item_id, inviter_user_id, invitee_user_id, invitee_email,
                role, item_title, item_start_date, item_location, expires_at)
            VALUES (kind, item, caller, invitee, NULL, offered_role, found.title, found.start_date,
                found.location, now() + make_interval(days => days))
            RETURNING id INTO invite;
    END IF;
    RETURN invite;
END
$$;

CREATE FUNCTION private.record_dated_partner_removal() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    kind constant text := TG_ARGV[0];
    item constant uuid := (to_jsonb(OLD) ->> (kind || '_id'))::uuid;
    remover_name text;
    removed_name text;
BEGIN
    IF auth.uid() IS NULL THEN
        RETURN OLD;
    END IF;
    SELECT display_name INTO remover_name FROM public.profiles WHERE id = auth.uid();
    SELECT display_name INTO removed_name FROM public.profiles WHERE id = OLD.user_id;
    BEGIN
        EXECUTE format('INSERT INTO public.%1$I (%2$I, actor_user_id, target_user_id, type, payload) '
                       'SELECT $1, $2, $3, ''partner_removed'', $4 WHERE EXISTS '
                       '(SELECT FROM public.%3$I WHERE id = $1)',
                       kind || '_partner_events', kind || '_id', kind || 's')
            USING item, auth.uid(), OLD.user_id, jsonb_strip_nulls(jsonb_build_object(
                'removed_user_id', upper(OLD.user_id::text), 'remover_user_id', upper(auth.uid()::text),
                'message', 'Partner removed from ' || kind, 'remover_name', remover_name,
                'removed_name', removed_name));
    EXCEPTION WHEN foreign_key_violation THEN
        NULL; -- the item went in the same statement
    END;
    RETURN OLD;
END
$$;

CREATE TRIGGER record_dated_partner_removal AFTER DELETE ON public.event_partners
    FOR EACH ROW EXECUTE FUNCTION private.record_dated_partner_removal('event');
CREATE TRIGGER record_dated_partner_removal AFTER DELETE ON public.appointment_partners
    FOR EACH ROW EXECUTE FUNCTION private.record_dated_partner_removal('appointment');

DROP FUNCTION public.create_event_partner_invite(uuid, text, text, integer);
DROP FUNCTION public.create_appointment_partner_invite(uuid, text, text, integer);

CREATE FUNCTION public.create_event_partner_invite(p_event_id uuid, p_invitee_email text, p_role text,
    p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL) RETURNS uuid
    LANGUAGE sql SET search_path = ''
AS $$
    SELECT CASE WHEN p_invitee_user_id IS NULL
        THEN private.create_dated_partner_invite('event', p_event_id, p_invitee_email, p_role, p_expires_in_days)
        ELSE private.create_dated_partner_invite_for_account('event', p_event_id, p_invitee_user_id, p_role,
            p_expires_in_days) END
$$;

CREATE FUNCTION public.create_appointment_partner_invite(p_appointment_id uuid, p_invitee_email text,
    p_role text, p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL) RETURNS uuid
    LANGUAGE sql SET search_path = ''
AS $$
    SELECT CASE WHEN p_invitee_user_id IS NULL
        THEN private.create_dated_partner_invite('appointment', p_appointment_id, p_invitee_email, p_role,
            p_expires_in_days)
        ELSE private.create_dated_partner_invite_for_account('appointment', p_appointment_id, p_invitee_user_id,
            p_role, p_expires_in_days) END
$$;

REVOKE ALL ON FUNCTION private.create_dated_partner_invite_for_account(text, uuid, uuid, text, integer),
    private.record_dated_partner_removal() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.create_dated_partner_invite_for_account(text, uuid, uuid, text, integer)
    TO authenticated, service_role;
REVOKE ALL ON FUNCTION public.create_event_partner_invite(uuid, text, text, integer, uuid),
    public.create_appointment_partner_invite(uuid, text, text, integer, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.create_event_partner_invite(uuid, text, text, integer, uuid),
    public.create_appointment_partner_invite(uuid, text, text, integer, uuid) TO authenticated, service_role;
