-- Answering partner invitations, and what the pending lists show.
--
-- Every function here decides from the caller's token: the invitee is the
-- signed-in user, never an id the client sends. An invitation is the
-- caller's to answer when it names the caller's account, or, not bound to an
-- account yet, the address the caller signs in with. (Connection e-mails do
-- not count: anyone can claim an address there.)
--
-- Failures raise, so the HTTP status says so: P0001 with a sentence for the
-- user (not found, answered, expired, the item gone), 42501 when the
-- invitation is someone else's. Only the link answers by token report in
-- their body instead ({"success": false, "error": ...}, or "needs_signup"
-- with the invitation's address when it was sent to another account),
-- because the invitation links show those answers to the user.

-- Where each kind keeps its items and partner links.
CREATE FUNCTION private.partner_link(kind text,
    OUT item_table text, OUT link_table text, OUT item_column text, OUT partner_column text)
    LANGUAGE sql IMMUTABLE
    SET search_path = ''
AS $$
    SELECT t.*
    FROM (VALUES
        ('goal', 'goals', 'goal_partners', 'goal_id', 'partner_user_id'),
        ('task', 'tasks', 'task_partners', 'task_id', 'partner_user_id'),
        ('habit', 'habits', 'habit_partners', 'habit_id', 'partner_user_id'),
        ('event', 'events', 'event_partners', 'event_id', 'user_id'),
        ('appointment', 'appointments', 'appointment_partners', 'appointment_id', 'user_id'),
        ('odyssey', 'odysseys', 'odyssey_partners', 'odyssey_id', 'user_id')
    ) AS k(kind, item_table, link_table, item_column, partner_column)
    CROSS JOIN LATERAL (SELECT k.item_table, k.link_table, k.item_column, k.partner_column) AS t
    WHERE k.kind = partner_link.kind
$$;

CREATE FUNCTION private.caller_email() RETURNS text
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT lower(email) FROM auth.users WHERE id = auth.uid() $$;

CREATE FUNCTION private.invite_is_for_caller(invite public.partner_invites) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT coalesce(invite.invitee_user_id = auth.uid()
        OR (invite.invitee_user_id IS NULL AND lower(invite.invitee_email) = private.caller_email()), false)
$$;

CREATE FUNCTION private.signed_in_caller() RETURNS uuid
    LANGUAGE plpgsql STABLE
    SET search_path = ''
AS $$
BEGIN
    IF auth.uid() IS NULL THEN
        RAISE EXCEPTION 'Not signed in' USING ERRCODE = '42501';
    END IF;
    RETURN auth.uid();
END
$$;

-- The invitation of one of `kinds` that a token or id names, locked for
-- the answer.
CREATE FUNCTION private.invite_by_token(kinds text[], p_token text) RETURNS public.partner_invites
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    invite public.partner_invites;
BEGIN
    PERFORM private.signed_in_caller();
    SELECT * INTO invite FROM public.partner_invites
        WHERE token = p_token AND item_type = ANY (kinds) FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Invitation not found' USING ERRCODE = 'P0001';
    END IF;
    RETURN invite;
END
$$;

CREATE FUNCTION private.invite_by_id(kind text, p_invite_id uuid) RETURNS public.partner_invites
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    invite public.partner_invites;
BEGIN
    PERFORM private.signed_in_caller();
    SELECT * INTO invite FROM public.partner_invites
        WHERE id = p_invite_id AND item_type = kind FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Invitation not found' USING ERRCODE = 'P0001';
    END IF;
    RETURN invite;
END
$$;

-- Makes the caller a partner of the invitation's item, in the role the
-- owner offered, and marks the invitation accepted; returns the item's id.
-- Accepting an invitation the caller accepted before changes nothing.
CREATE FUNCTION private.accept_invite(invite public.partner_invites) RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    kind record;
    owner uuid;
BEGIN
    SELECT * INTO kind FROM private.partner_link(invite.item_type);
    IF invite.status = 'accepted' AND invite.invitee_user_id = auth.uid() THEN
        RETURN invite.item_id;
    END IF;
    IF NOT private.invite_is_for_caller(invite) THEN
        RAISE EXCEPTION 'This invitation was sent to another account' USING ERRCODE = '42501';
    END IF;
    IF invite.status <> 'pending' THEN
        RAISE EXCEPTION 'This invitation has already been answered' USING ERRCODE = 'P0001';
    END IF;
    IF invite.expires_at <= now() THEN
        RAISE EXCEPTION 'This invitation has expired' USING ERRCODE = 'P0001';
    END IF;
    EXECUTE format('SELECT user_id FROM public.%I WHERE id = $1', kind.item_table) INTO owner USING invite.item_id;
    -- Only the owner shares an item: an invitation its owner did not write
    -- (or an item that changed hands since) opens nothing.
    IF owner IS NULL OR owner <> invite.inviter_user_id THEN
        RAISE EXCEPTION 'The shared item no longer exists' USING ERRCODE = 'P0001';
    END IF;
    IF owner = auth.uid() THEN
        RAISE EXCEPTION 'This item is already yours' USING ERRCODE = 'P0001';
    END IF;
    EXECUTE format('INSERT INTO public.%1$I (%2$I, %3$I, role, status, invited_by) '
                   'VALUES ($1, $2, $3, ''active'', $4) '
                   'ON CONFLICT (%2$I, %3$I) DO UPDATE SET role = excluded.role, status = ''active''',
                   kind.link_table, kind.item_column, kind.partner_column)
        USING invite.item_id, auth.uid(), invite.role, invite.inviter_user_id;
    UPDATE public.partner_invites
        SET status = 'accepted', invitee_user_id = auth.uid(), responded_at = now()
        WHERE id = invite.id;
    RETURN invite.item_id;
END
$$;

-- Declining twice is one decline; an invitation accepted before stays
-- accepted (leaving a shared item is removing oneself as a partner).
CREATE FUNCTION private.decline_invite(invite public.partner_invites) RETURNS void
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    IF NOT private.invite_is_for_caller(invite) THEN
        RAISE EXCEPTION 'This invitation was sent to another account' USING ERRCODE = '42501';
    END IF;
    IF invite.status = 'declined' THEN
        RETURN;
    END IF;
    IF invite.status <> 'pending' THEN
        RAISE EXCEPTION 'This invitation has already been answered' USING ERRCODE = 'P0001';
    END IF;
    UPDATE public.partner_invites
        SET status = 'declined', invitee_user_id = auth.uid(), responded_at = now()
        WHERE id = invite.id;
END
$$;

-- The answer of an invitation link: the body says what happened.
CREATE FUNCTION private.accept_link(kind text, p_token text) RETURNS jsonb
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    invite public.partner_invites;
BEGIN
    BEGIN
        invite := private.invite_by_token(ARRAY[kind], p_token);
        IF NOT private.invite_is_for_caller(invite)
           AND NOT (invite.status = 'accepted' AND invite.invitee_user_id = auth.uid()) THEN
            RETURN jsonb_build_object('success', true, 'needs_signup', true,
                'invitee_email', invite.invitee_email);
        END IF;
        PERFORM private.accept_invite(invite);
    EXCEPTION WHEN raise_exception THEN
        RETURN jsonb_build_object('success', false, 'error', SQLERRM);
    END;
    RETURN jsonb_build_object('success', true);
END
$$;

CREATE FUNCTION private.decline_link(kind text, p_token text) RETURNS jsonb
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    PERFORM private.decline_invite(private.invite_by_token(ARRAY[kind], p_token));
    RETURN jsonb_build_object('success', true);
END
$$;

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA private FROM PUBLIC;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA private TO authenticated, service_role;

-- The link answers of the six kinds.
DO $$
DECLARE
    kind text;
BEGIN
    FOREACH kind IN ARRAY ARRAY['goal', 'task', 'habit', 'event', 'appointment', 'odyssey'] LOOP
        EXECUTE format($f$
            CREATE FUNCTION public.%1$I(p_token text) RETURNS jsonb
                LANGUAGE sql
                SET search_path = ''
            AS $b$ SELECT private.accept_link(%3$L, p_token) $b$;
            CREATE FUNCTION public.%2$I(p_token text) RETURNS jsonb
                LANGUAGE sql
                SET search_path = ''
            AS $b$ SELECT private.decline_link(%3$L, p_token) $b$;
        $f$, 'accept_' || kind || '_partner_invite', 'decline_' || kind || '_partner_invite', kind);
    END LOOP;
END
$$;

-- Goal, task and habit invitations answered from the pending list.
CREATE FUNCTION public.accept_partner_invite(p_token text) RETURNS jsonb
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    PERFORM private.accept_invite(private.invite_by_token(ARRAY['goal', 'task', 'habit'], p_token));
    RETURN jsonb_build_object('success', true);
END
$$;

CREATE FUNCTION public.decline_partner_invite(p_token text) RETURNS jsonb
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    PERFORM private.decline_invite(private.invite_by_token(ARRAY['goal', 'task', 'habit'], p_token));
    RETURN jsonb_build_object('success', true);
END
$$;

-- Event and appointment invitations answered from the pending list, by the
-- invitation's id; an acceptance answers the item's id.
CREATE FUNCTION public.accept_event_partner_invite(p_invite_id uuid) RETURNS uuid
    LANGUAGE sql
    SET search_path = ''
AS $$ SELECT private.accept_invite(private.invite_by_id('event', p_invite_id)) $$;

CREATE FUNCTION public.decline_event_partner_invite(p_invite_id uuid) RETURNS void
    LANGUAGE sql
    SET search_path = ''
AS $$ SELECT private.decline_invite(private.invite_by_id('event', p_invite_id)) $$;

CREATE FUNCTION public.accept_appointment_partner_invite(p_invite_id uuid) RETURNS uuid
    LANGUAGE sql
    SET search_path = ''
AS $$ SELECT private.accept_invite(private.invite_by_id('appointment', p_invite_id)) $$;

CREATE FUNCTION public.decline_appointment_partner_invite(p_invite_id uuid) RETURNS void
    LANGUAGE sql
    SET search_path = ''
AS $$ SELECT private.decline_invite(private.invite_by_id('appointment', p_invite_id)) $$;

-- Invitations sent to the caller's address before the account existed are
-- accepted at sign-in. "p_user_id" may only name the caller.
CREATE FUNCTION public.process_pending_invites_for_user(p_user_id uuid DEFAULT NULL) RETURNS jsonb
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    invite public.partner_invites;
    accepted integer := 0;
BEGIN
    IF p_user_id IS DISTINCT FROM caller AND p_user_id IS NOT NULL THEN
        RAISE EXCEPTION 'Invitations are processed for the signed-in user only' USING ERRCODE = '42501';
    END IF;
    FOR invite IN
        SELECT * FROM public.partner_invites
        WHERE invitee_user_id IS NULL AND lower(invitee_email) = private.caller_email()
          AND status = 'pending' AND expires_at > now()
        ORDER BY created_at
        FOR UPDATE
    LOOP
        BEGIN
            PERFORM private.accept_invite(invite);
            accepted := accepted + 1;
        EXCEPTION WHEN raise_exception THEN
            NULL; -- the item is gone or the caller's own: nothing to share
        END;
    END LOOP;
    RETURN jsonb_build_object('success', true, 'processed_count', accepted);
END
$$;

-- A nudge or other activity on a goal, written by its owner or a partner,
-- in the caller's name, about someone who shares the goal.
CREATE FUNCTION public.log_partner_event(p_goal_id uuid, p_type text, p_target_user_id uuid DEFAULT NULL,
    p_payload jsonb DEFAULT '{}') RETURNS void
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    people uuid[];
BEGIN
    SELECT array_agg(person) INTO people FROM (
        SELECT user_id AS person FROM public.goals WHERE id = p_goal_id
        UNION ALL
        SELECT partner_user_id FROM public.goal_partners
            WHERE goal_id = p_goal_id AND status IN ('active', 'accepted')) AS members;
    IF people IS NULL OR NOT caller = ANY (people) THEN
        RAISE EXCEPTION 'Only the people of a goal write its activity' USING ERRCODE = '42501';
    END IF;
    IF p_target_user_id IS NOT NULL AND NOT p_target_user_id = ANY (people) THEN
        RAISE EXCEPTION 'The target does not share this goal' USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(btrim(p_type), '') = '' THEN
        RAISE EXCEPTION 'An activity needs a type' USING ERRCODE = 'P0001';
    END IF;
    IF p_payload IS NOT NULL AND jsonb_typeof(p_payload) <> 'object' THEN
        RAISE EXCEPTION 'The payload must be an object' USING ERRCODE = 'P0001';
    END IF;
    INSERT INTO public.goal_partner_events (goal_id, actor_user_id, target_user_id, type, payload)
        VALUES (p_goal_id, caller, p_target_user_id, p_type, coalesce(p_payload, '{}'));
END
$$;

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC, anon;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO authenticated, service_role;

-- The pending lists show the caller's own invitations, whoever else may
-- read the rows (an inviter reads the invitations it sent).
CREATE OR REPLACE VIEW public.v_pending_goal_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id,
    i.item_id AS goal_id,
    coalesce(it.title, i.item_title) AS goal_title,
    ip.display_name AS inviter_display_name,
    ip.email AS inviter_email,
    i.role AS invited_role,
    i.token AS invite_token,
    i.expires_at,
    i.created_at,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.status
FROM public.partner_invites i
LEFT JOIN public.goals it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'goal' AND i.status = 'pending' AND i.expires_at > now()
  AND (i.invitee_user_id = auth.uid()
       OR (i.invitee_user_id IS NULL AND lower(i.invitee_email) = (SELECT private.caller_email())));

CREATE OR REPLACE VIEW public.v_pending_task_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id,
    i.item_id AS goal_id,
    i.item_id AS task_id,
    coalesce(it.title, i.item_title) AS goal_title,
    ip.display_name AS inviter_display_name,
    ip.email AS inviter_email,
    i.role AS invited_role,
    i.token AS invite_token,
    i.expires_at,
    i.created_at,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.status
FROM public.partner_invites i
LEFT JOIN public.tasks it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'task' AND i.status = 'pending' AND i.expires_at > now()
  AND (i.invitee_user_id = auth.uid()
       OR (i.invitee_user_id IS NULL AND lower(i.invitee_email) = (SELECT private.caller_email())));

CREATE OR REPLACE VIEW public.v_pending_habit_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id,
    i.item_id AS goal_id,
    i.item_id AS habit_id,
    coalesce(it.title, i.item_title) AS goal_title,
    ip.display_name AS inviter_display_name,
    ip.email AS inviter_email,
    i.role AS invited_role,
    i.token AS invite_token,
    i.expires_at,
    i.created_at,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.status
FROM public.partner_invites i
LEFT JOIN public.habits it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'habit' AND i.status = 'pending' AND i.expires_at > now()
  AND (i.invitee_user_id = auth.uid()
       OR (i.invitee_user_id IS NULL AND lower(i.invitee_email) = (SELECT private.caller_email())));

CREATE OR REPLACE VIEW public.v_pending_event_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id AS invite_id,
    i.item_id AS event_id,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.role,
    i.status,
    i.token,
    i.expires_at,
    i.created_at,
    coalesce(it.title, i.item_title) AS event_title,
    coalesce(it.start_date, i.item_start_date) AS event_start_date,
    coalesce(it.location, i.item_location) AS event_location,
    ip.display_name AS inviter_name,
    ip.email AS inviter_email,
    ip.profile_picture_url AS inviter_picture_url
FROM public.partner_invites i
LEFT JOIN public.events it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'event' AND i.status = 'pending' AND i.expires_at > now()
  AND (i.invitee_user_id = auth.uid()
       OR (i.invitee_user_id IS NULL AND lower(i.invitee_email) = (SELECT private.caller_email())));

CREATE OR REPLACE VIEW public.v_pending_appointment_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id AS invite_id,
    i.item_id AS appointment_id,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.role,
    i.status,
    i.token,
    i.expires_at,
    i.created_at,
    coalesce(it.title, i.item_title) AS appointment_title,
    coalesce(it.start_date, i.item_start_date) AS appointment_start_date,
    coalesce(it.location, i.item_location) AS appointment_location,
    ip.display_name AS inviter_name,
    ip.email AS inviter_email,
    ip.profile_picture_url AS inviter_picture_url
FROM public.partner_invites i
LEFT JOIN public.appointments it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'appointment' AND i.status = 'pending' AND i.expires_at > now()
  AND (i.invitee_user_id = auth.uid()
       OR (i.invitee_user_id IS NULL AND lower(i.invitee_email) = (SELECT private.caller_email())));

CREATE OR REPLACE VIEW public.v_pending_odyssey_partner_invites WITH (security_invoker = true) AS
SELECT
    i.id AS invite_id,
    i.item_id AS odyssey_id,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.role,
    i.status,
    i.token,
    i.expires_at,
    i.created_at,
    coalesce(it.title, i.item_title) AS odyssey_title,
    coalesce(it.description, i.item_description) AS odyssey_description,
    ip.display_name AS inviter_name,
    ip.email AS inviter_email,
    ip.profile_picture_url AS inviter_picture_url
FROM public.partner_invites i
LEFT JOIN public.odysseys it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'odyssey' AND i.status = 'pending' AND i.expires_at > now()
  AND (i.invitee_user_id = auth.uid()
       OR (i.invitee_user_id IS NULL AND lower(i.invitee_email) = (SELECT private.caller_email())));

-- Attendee invitations always name the invitee's account.
CREATE OR REPLACE VIEW public.v_pending_event_attendee_invitations WITH (security_invoker = true) AS
SELECT
    i.id AS invite_id,
    i.item_id AS event_id,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.status,
    i.token,
    i.invited_at,
    i.expires_at,
    i.created_at,
    coalesce(it.title, i.item_title) AS event_title,
    coalesce(it.start_date, i.item_start_date) AS event_start_date,
    coalesce(it.location, i.item_location) AS event_location,
    ip.display_name AS inviter_name,
    ip.email AS inviter_email
FROM public.attendee_invitations i
LEFT JOIN public.events it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'event' AND i.status = 'pending' AND i.expires_at > now()
  AND i.invitee_user_id = auth.uid();

CREATE OR REPLACE VIEW public.v_pending_appointment_attendee_invitations WITH (security_invoker = true) AS
SELECT
    i.id AS invite_id,
    i.item_id AS appointment_id,
    i.inviter_user_id,
    i.invitee_user_id,
    i.invitee_email,
    i.status,
    i.token,
    i.invited_at,
    i.expires_at,
    i.created_at,
    coalesce(it.title, i.item_title) AS appointment_title,
    coalesce(it.start_date, i.item_start_date) AS appointment_start_date,
    coalesce(it.location, i.item_location) AS appointment_location,
    ip.display_name AS inviter_name,
    ip.email AS inviter_email
FROM public.attendee_invitations i
LEFT JOIN public.appointments it ON it.id = i.item_id
LEFT JOIN public.profiles ip ON ip.id = i.inviter_user_id
WHERE i.item_type = 'appointment' AND i.status = 'pending' AND i.expires_at > now()
  AND i.invitee_user_id = auth.uid();
