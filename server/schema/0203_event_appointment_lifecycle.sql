-- Events and appointments: partner invitations made by the owner, attendee
-- invitations and their answers, cancellation and rescheduling, and who may
-- write an attendee row.
--
-- Every function decides from the caller's token. Failures raise, so the
-- HTTP status says so: P0001 with a sentence for the user, 42501 when the
-- caller may not act on the item.

ALTER TABLE public.events ADD COLUMN reschedule_reason text;
ALTER TABLE public.appointments ADD COLUMN reschedule_reason text;

-- The two kinds of dated item and where each keeps its rows.
CREATE FUNCTION private.dated_kind(kind text,
    OUT item_table text, OUT attendee_table text, OUT item_column text)
    LANGUAGE plpgsql IMMUTABLE
    SET search_path = ''
AS $$
BEGIN
    IF kind NOT IN ('event', 'appointment') THEN
        RAISE EXCEPTION 'Unknown kind of item: %', kind USING ERRCODE = '22023';
    END IF;
    item_table := kind || 's';
    attendee_table := kind || '_attendees';
    item_column := kind || '_id';
END
$$;

-- The caller's name as a notice or an invitation shows it.
CREATE FUNCTION private.caller_display_name() RETURNS text
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT coalesce(nullif(btrim(p.display_name), ''), u.email, 'Someone')
    FROM auth.users u LEFT JOIN public.profiles p ON p.id = u.id
    WHERE u.id = auth.uid()
$$;

-- One item as the invitation and lifecycle functions read it: present, and
-- whether the caller owns or edits it.
CREATE FUNCTION private.dated_item(kind text, item uuid,
    OUT owner uuid, OUT title text, OUT start_date timestamptz, OUT location text,
    OUT target_date timestamptz, OUT gone boolean, OUT writable boolean)
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    EXECUTE format('SELECT user_id, title, start_date, location, target_date, '
                   'deleted_at IS NOT NULL OR cancelled_at IS NOT NULL FROM public.%I WHERE id = $1',
                   (private.dated_kind(kind)).item_table)
        INTO owner, title, start_date, location, target_date, gone USING item;
    IF owner IS NULL THEN
        RAISE EXCEPTION 'The % no longer exists', kind USING ERRCODE = 'P0001';
    END IF;
    writable := item IN (SELECT private.writable_ids(kind));
END
$$;

CREATE FUNCTION private.plausible_email(address text) RETURNS boolean
    LANGUAGE sql IMMUTABLE
    SET search_path = ''
AS $$ SELECT coalesce(length(address) <= 255 AND address ~ '^[^@[:space:],;<>"]+@[^@[:space:],;<>"]+$', false) $$;

-- A partner invitation of an event or appointment, made by its owner: the
-- invitee's address lower-cased, a role the clients offer, 1 to 30 days of
-- validity. Inviting the same address again renews the pending invitation.
CREATE FUNCTION private.create_dated_partner_invite(kind text, item uuid, invitee_address text,
    offered_role text, days integer) RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    address constant text := lower(btrim(invitee_address));
    found record;
    invite uuid;
BEGIN
    IF offered_role IS NULL OR offered_role NOT IN ('viewer', 'contributor', 'editor') THEN
        RAISE EXCEPTION 'A partner is a viewer, a contributor or an editor' USING ERRCODE = 'P0001';
    END IF;
    IF NOT private.plausible_email(address) THEN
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
    IF address = private.caller_email() THEN
        RAISE EXCEPTION 'You cannot invite yourself' USING ERRCODE = 'P0001';
    END IF;
    UPDATE public.partner_invites
        SET role = offered_role, expires_at = now() + make_interval(days => days),
            item_title = found.title, item_start_date = found.start_date, item_location = found.location
        WHERE item_type = kind AND item_id = item AND lower(invitee_email) = address AND status = 'pending'
        RETURNING id INTO invite;
    IF invite IS NULL THEN
        INSERT INTO public.partner_invites (item_type, item_id, inviter_user_id, invitee_user_id, invitee_email,
                role, item_title, item_start_date, item_location, expires_at)
            VALUES (kind, item, caller, (SELECT id FROM auth.users WHERE lower(auth.users.email) = address),
                address, offered_role, found.title, found.start_date, found.location,
                now() + make_interval(days => days))
            RETURNING id INTO invite;
    END IF;
    RETURN invite;
END
$$;

-- An invitation to attend, for an attendee of the item who has an account;
-- made by the owner or an editor. Inviting again renews it.
CREATE FUNCTION private.send_attendee_invitation(kind text, item uuid, invitee uuid, invitee_address text)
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
                coalesce((SELECT lower(u.email) FROM auth.users u WHERE u.id = invitee), lower(btrim(invitee_address)), ''),
                found.title, found.start_date, found.location, now() + interval '14 days')
            RETURNING id INTO invitation;
    END IF;
    RETURN invitation;
END
$$;

-- The caller's answer to an invitation to attend: the attendee row takes the
-- reply, which for "attending" makes the item the caller's to read.
CREATE FUNCTION private.answer_attendee_invitation(kind text, invite_id uuid, reply text) RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    names record := private.dated_kind(kind);
    invitation public.attendee_invitations;
    answered integer;
BEGIN
    SELECT * INTO invitation FROM public.attendee_invitations
        WHERE id = invite_id AND item_type = kind FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Invitation not found' USING ERRCODE = 'P0001';
    END IF;
    IF invitation.invitee_user_id <> caller THEN
        RAISE EXCEPTION 'This invitation was sent to another account' USING ERRCODE = '42501';
    END IF;
    IF invitation.status = reply THEN
        RETURN invitation.item_id;
    END IF;
    IF invitation.status <> 'pending' THEN
        RAISE EXCEPTION 'This invitation has already been answered' USING ERRCODE = 'P0001';
    END IF;
    IF reply = 'accepted' AND invitation.expires_at <= now() THEN
        RAISE EXCEPTION 'This invitation has expired' USING ERRCODE = 'P0001';
    END IF;
    EXECUTE format('UPDATE public.%I SET rsvp_status = $1, responded_at = now(), updated_at = now() '
                   'WHERE %I = $2 AND user_id = $3', names.attendee_table, names.item_column)
        USING CASE reply WHEN 'accepted' THEN 'attending' ELSE 'declined' END, invitation.item_id, caller;
    GET DIAGNOSTICS answered = ROW_COUNT;
    IF answered = 0 AND reply = 'accepted' THEN
        RAISE EXCEPTION 'You are no longer on this %''s attendee list', kind USING ERRCODE = 'P0001';
    END IF;
    UPDATE public.attendee_invitations SET status = reply, responded_at = now() WHERE id = invitation.id;
    RETURN invitation.item_id;
END
$$;

-- The people a notice about the item goes to, as the lifecycle answers list them.
CREATE FUNCTION private.notice_attendees(kind text, item uuid) RETURNS jsonb
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    names record := private.dated_kind(kind);
    listed jsonb;
BEGIN
    EXECUTE format('SELECT coalesce(jsonb_agg(jsonb_strip_nulls(jsonb_build_object(''name'', name, '
                   '''email'', email, ''user_id'', upper(user_id::text), ''rsvp_status'', rsvp_status)) '
                   'ORDER BY created_at, id), ''[]'') FROM public.%I WHERE %I = $1',
                   names.attendee_table, names.item_column)
        INTO listed USING item;
    RETURN listed;
END
$$;

-- Cancels an item for the owner or an editor: it is marked cancelled (which
-- every device's pull reads as gone) with the reason, and the answer is what
-- the cancellation notice needs.
CREATE FUNCTION private.cancel_dated_item(kind text, item uuid, reason text) RETURNS jsonb
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    names record := private.dated_kind(kind);
    found record;
BEGIN
    found := private.dated_item(kind, item);
    IF NOT found.writable THEN
        RAISE EXCEPTION 'Only the owner or an editor cancels this %', kind USING ERRCODE = '42501';
    END IF;
    IF length(coalesce(reason, '')) > 2000 THEN
        RAISE EXCEPTION 'The reason is too long' USING ERRCODE = 'P0001';
    END IF;
    EXECUTE format('UPDATE public.%I SET cancelled_at = coalesce(cancelled_at, now()), '
                   'cancellation_reason = $2, lifecycle_status = ''cancelled'', updated_at = now() WHERE id = $1',
                   names.item_table)
        USING item, coalesce(reason, '');
    RETURN jsonb_strip_nulls(jsonb_build_object(
        names.item_column, upper(item::text),
        kind || '_title', found.title,
        kind || '_location', found.location,
        CASE kind WHEN 'event' THEN 'event_start_time' ELSE 'appointment_start_date' END, found.start_date,
        CASE kind WHEN 'event' THEN 'cancellation_reason' ELSE 'reason' END, coalesce(reason, ''),
        'cancelled_by_name', private.caller_display_name(),
        'cancelled_by_email', (SELECT email FROM auth.users WHERE id = caller)))
        || jsonb_build_object('attendees', private.notice_attendees(kind, item));
END
$$;

-- Moves an item's start for the owner or an editor; its end moves with it,
-- and the first start it ever had is kept as the original.
CREATE FUNCTION private.reschedule_dated_item(kind text, item uuid, old_start timestamptz,
    new_start timestamptz, reason text) RETURNS jsonb
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    names record := private.dated_kind(kind);
    found record;
    previous timestamptz;
BEGIN
    found := private.dated_item(kind, item);
    IF NOT found.writable THEN
        RAISE EXCEPTION 'Only the owner or an editor reschedules this %', kind USING ERRCODE = '42501';
    END IF;
    IF found.gone THEN
        RAISE EXCEPTION 'The % was deleted or cancelled', kind USING ERRCODE = 'P0001';
    END IF;
    IF new_start IS NULL THEN
        RAISE EXCEPTION 'The new start is missing' USING ERRCODE = 'P0001';
    END IF;
    IF length(coalesce(reason, '')) > 2000 THEN
        RAISE EXCEPTION 'The reason is too long' USING ERRCODE = 'P0001';
    END IF;
    previous := coalesce(found.start_date, old_start);
    EXECUTE format('UPDATE public.%I SET original_start_date = coalesce(original_start_date, start_date, $2), '
                   'start_date = $3, start_time = $3, target_date = target_date + ($3 - coalesce(start_date, $3)), '
                   'lifecycle_status = ''rescheduled'', reschedule_reason = $4, updated_at = now() WHERE id = $1',
                   names.item_table)
        USING item, previous, new_start, coalesce(reason, '');
    RETURN jsonb_strip_nulls(jsonb_build_object(
        names.item_column, upper(item::text),
        kind || '_title', found.title,
        kind || '_location', found.location,
        'old_start_date', previous,
        'new_start_date', new_start,
        'reschedule_reason', coalesce(reason, ''),
        'rescheduled_by_name', private.caller_display_name(),
        'rescheduled_by_email', (SELECT email FROM auth.users WHERE id = caller)))
        || jsonb_build_object('attendees', private.notice_attendees(kind, item));
END
$$;

-- Whether an attendee row is stored already, whoever may read it: the insert
-- half of an upsert of a stored row is judged as the update it becomes.
CREATE FUNCTION private.attendee_row_exists(kind text, row_id uuid) RETURNS boolean
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    present boolean;
BEGIN
    EXECUTE format('SELECT EXISTS (SELECT FROM public.%I WHERE id = $1)', (private.dated_kind(kind)).attendee_table)
        INTO present USING row_id;
    RETURN present;
END
$$;

-- Rows of the attendee tables that name the caller: an invitee answers there.
CREATE FUNCTION private.own_attendee_rows(kind text) RETURNS SETOF uuid
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    RETURN QUERY EXECUTE format('SELECT id FROM public.%I WHERE user_id = $1',
                                (private.dated_kind(kind)).attendee_table)
        USING auth.uid();
END
$$;

-- Who writes an attendee row, beside the owner's and editors' policies:
--   * nobody adds themselves as an attendee: being invited is the owner's
--     or an editor's doing;
--   * an invitee changes nothing on its own row but its reply.
CREATE FUNCTION private.guard_attendee_row() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
DECLARE
    kind constant text := TG_ARGV[0];
    item constant uuid := (to_jsonb(NEW) ->> (kind || '_id'))::uuid;
BEGIN
    IF current_user NOT IN ('authenticated', 'anon') OR NEW.user_id IS DISTINCT FROM auth.uid() THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
        -- The insert half of an upsert of a stored row is judged as the
        -- update it becomes.
        IF NOT private.attendee_row_exists(kind, NEW.id) THEN
            RAISE EXCEPTION 'Nobody adds themselves as an attendee' USING ERRCODE = '42501';
        END IF;
        RETURN NEW;
    END IF;
    IF OLD.user_id IS DISTINCT FROM NEW.user_id THEN
        RAISE EXCEPTION 'Nobody adds themselves as an attendee' USING ERRCODE = '42501';
    END IF;
    IF item NOT IN (SELECT private.writable_ids(kind))
       AND ((to_jsonb(NEW) - 'rsvp_status' - 'responded_at' - 'updated_at')
                IS DISTINCT FROM (to_jsonb(OLD) - 'rsvp_status' - 'responded_at' - 'updated_at')
            OR NEW.rsvp_status NOT IN ('pending', 'invited', 'attending', 'declined', 'cant_attend')) THEN
        RAISE EXCEPTION 'An attendee changes only its own reply' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
END
$$;

DO $$
DECLARE
    kind text;
    names record;
BEGIN
    FOREACH kind IN ARRAY ARRAY['event', 'appointment'] LOOP
        names := private.dated_kind(kind);
        EXECUTE format('CREATE TRIGGER guard_attendee_row BEFORE INSERT OR UPDATE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.guard_attendee_row(%L)',
                       names.attendee_table, kind);
        -- An invitee reads its own row and sends its reply; the upsert of an
        -- existing row is tested against the insert rules too, which admit
        -- only rows that already name the caller.
        EXECUTE format('CREATE POLICY invitee_reads_own ON public.%I FOR SELECT TO authenticated '
                       'USING (user_id = auth.uid())', names.attendee_table);
        EXECUTE format('CREATE POLICY invitee_replies ON public.%I FOR UPDATE TO authenticated '
                       'USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid())', names.attendee_table);
        EXECUTE format('CREATE POLICY invitee_reply_upserts ON public.%I FOR INSERT TO authenticated '
                       'WITH CHECK (user_id = auth.uid() AND id IN (SELECT private.own_attendee_rows(%L)))',
                       names.attendee_table, kind);

        EXECUTE format($f$
            CREATE FUNCTION public.%1$I(%2$I uuid, p_invitee_email text, p_role text,
                p_expires_in_days integer DEFAULT 14) RETURNS uuid
                LANGUAGE sql SET search_path = ''
            AS $b$ SELECT private.create_dated_partner_invite(%3$L, %2$I, p_invitee_email, p_role, p_expires_in_days) $b$;

            CREATE FUNCTION public.%4$I(%2$I uuid, p_invitee_user_id uuid, p_invitee_email text) RETURNS uuid
                LANGUAGE sql SET search_path = ''
            AS $b$ SELECT private.send_attendee_invitation(%3$L, %2$I, p_invitee_user_id, p_invitee_email) $b$;

            CREATE FUNCTION public.%5$I(p_invite_id uuid) RETURNS uuid
                LANGUAGE sql SET search_path = ''
            AS $b$ SELECT private.answer_attendee_invitation(%3$L, p_invite_id, 'accepted') $b$;

            CREATE FUNCTION public.%6$I(p_invite_id uuid) RETURNS void
                LANGUAGE sql SET search_path = ''
            AS $b$ SELECT private.answer_attendee_invitation(%3$L, p_invite_id, 'declined') $b$;

            CREATE FUNCTION public.%7$I(%2$I uuid, p_reason text) RETURNS jsonb
                LANGUAGE sql SET search_path = ''
            AS $b$ SELECT private.cancel_dated_item(%3$L, %2$I, p_reason) $b$;

            CREATE FUNCTION public.%8$I(%2$I uuid, p_old_start_date timestamptz, p_new_start_date timestamptz,
                p_reschedule_reason text) RETURNS jsonb
                LANGUAGE sql SET search_path = ''
            AS $b$ SELECT private.reschedule_dated_item(%3$L, %2$I, p_old_start_date, p_new_start_date,
                p_reschedule_reason) $b$;
        $f$, 'create_' || kind || '_partner_invite', 'p_' || kind || '_id', kind,
            'send_' || kind || '_attendee_invitation', 'accept_' || kind || '_attendee_invitation',
            'decline_' || kind || '_attendee_invitation', 'cancel_' || kind, 'reschedule_' || kind);
    END LOOP;
END
$$;

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA private FROM PUBLIC;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA private TO authenticated, service_role;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC, anon;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO authenticated, service_role;

-- The inviter reads back the partner invitations it sent (by id, to address
-- the invitation e-mail); the invitee's list is asked for by account or
-- address.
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
  AND (i.invitee_user_id = auth.uid() OR i.inviter_user_id = auth.uid()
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
  AND (i.invitee_user_id = auth.uid() OR i.inviter_user_id = auth.uid()
       OR (i.invitee_user_id IS NULL AND lower(i.invitee_email) = (SELECT private.caller_email())));

-- The pulls read an item's steps, attendees and notes by the item's id.
CREATE INDEX event_notes_updated_at_idx ON public.event_notes (updated_at);
CREATE INDEX appointment_notes_updated_at_idx ON public.appointment_notes (updated_at);
