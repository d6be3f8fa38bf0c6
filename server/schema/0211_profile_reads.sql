-- What a user reads of other people's profiles: its own and those of the
-- people it shares something with, whole, since the shared screens show their
-- names, pictures and addresses (partners and owners, attendees, team members,
-- both ends of an invitation). No other row. People who let themselves be
-- found are found one search at a time, by an exact address or by a part of
-- the name, through the two functions below, which answer each match's id,
-- name and picture and never an address; nobody lists them or their
-- connection e-mails, which stay their owner's to read.

CREATE OR REPLACE FUNCTION private.related_people() RETURNS SETOF uuid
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
        -- The owners of the items shared with the caller (attended ones
        -- included), and the partners of the items it owns or shares.
        RETURN QUERY EXECUTE format(
            'SELECT user_id FROM public.%1$I WHERE id IN (SELECT private.shared_ids(%2$L)) '
            'UNION SELECT l.%3$I FROM public.%4$I l '
            'WHERE l.%5$I IN (SELECT private.owned_ids(%2$L)) OR l.%5$I IN (SELECT private.partnered_ids(%2$L))',
            (private.partner_link(kind.name)).item_table, kind.name,
            (private.partner_link(kind.name)).partner_column, (private.partner_link(kind.name)).link_table,
            (private.partner_link(kind.name)).item_column);
    END LOOP;
    -- The attendees of the events and appointments the caller owns or shares.
    RETURN QUERY SELECT user_id FROM public.event_attendees
        WHERE user_id IS NOT NULL
          AND (event_id IN (SELECT private.owned_ids('event')) OR event_id IN (SELECT private.shared_ids('event')));
    RETURN QUERY SELECT user_id FROM public.appointment_attendees
        WHERE user_id IS NOT NULL
          AND (appointment_id IN (SELECT private.owned_ids('appointment'))
               OR appointment_id IN (SELECT private.shared_ids('appointment')));
    RETURN QUERY SELECT user_id FROM public.team_members
        WHERE team_id IN (SELECT private.member_team_ids()) OR team_id IN (SELECT private.owned_ids('team'));
    RETURN QUERY SELECT invited_by FROM public.team_members
        WHERE invited_by IS NOT NULL
          AND (team_id IN (SELECT private.member_team_ids()) OR team_id IN (SELECT private.owned_ids('team')));
    RETURN QUERY SELECT owner_id FROM public.teams WHERE id IN (SELECT private.member_team_ids());
    RETURN QUERY SELECT inviter_user_id FROM public.partner_invites WHERE private.invite_is_for_caller(partner_invites);
    RETURN QUERY SELECT invitee_user_id FROM public.partner_invites
        WHERE inviter_user_id = auth.uid() AND invitee_user_id IS NOT NULL;
    RETURN QUERY SELECT inviter_user_id FROM public.attendee_invitations WHERE invitee_user_id = auth.uid();
    RETURN QUERY SELECT invitee_user_id FROM public.attendee_invitations WHERE inviter_user_id = auth.uid();
END
$$;

DROP POLICY found_or_related_reads ON public.profiles;
CREATE POLICY own_or_related_reads ON public.profiles FOR SELECT TO authenticated
    USING (id = auth.uid() OR id IN (SELECT private.related_people()));

DROP POLICY discoverable_read ON public.user_connection_emails;

-- The discoverable people (the caller aside) who gave this exact address as
-- one to be found by; the address is compared trimmed and lower-cased, as it
-- is stored.
CREATE FUNCTION public.find_profiles_by_email(p_email text)
    RETURNS TABLE (id uuid, display_name text, profile_picture_url text)
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT p.id, p.display_name, p.profile_picture_url
    FROM public.profiles p
    WHERE p.is_discoverable AND p.id <> private.signed_in_caller()
      AND p.id IN (SELECT e.user_id FROM public.user_connection_emails e
                   WHERE e.email = lower(btrim(coalesce(p_email, ''))))
    ORDER BY p.id
$$;

-- At most 20 discoverable people (the caller aside) whose name holds the
-- text, in any case; the text is matched as it is, with no wildcards.
CREATE FUNCTION public.search_profiles_by_name(p_term text)
    RETURNS TABLE (id uuid, display_name text, profile_picture_url text)
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT p.id, p.display_name, p.profile_picture_url
    FROM public.profiles p
    WHERE p.is_discoverable AND p.id <> private.signed_in_caller()
      AND btrim(coalesce(p_term, '')) <> ''
      AND strpos(lower(p.display_name), lower(btrim(p_term))) > 0
    ORDER BY lower(p.display_name), p.id
    LIMIT 20
$$;

REVOKE ALL ON FUNCTION public.find_profiles_by_email(text), public.search_profiles_by_name(text)
    FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.find_profiles_by_email(text), public.search_profiles_by_name(text)
    TO authenticated, service_role;
