-- Task sharing as the task screen drives it: inviting contributors, and one
-- stored occurrence per place of a recurring task's series.

-- An invitation to a task, sent by its owner or a coach of it, to an address
-- or to a person found by name (invited by account: the address stays on the
-- server and out of the invitation row). The role is "editor" (a
-- participant), "viewer" or "coach" in any case, stored lower-cased; the
-- invitation lasts 1 to 30 days. Asking again for the same person while an
-- invitation waits renews it instead of sending a second one. Answers the
-- invitation's id; every refusal raises.
--
-- The invitation names the task's owner as the one who invites, whoever
-- sends it: only the owner shares an item (see private.accept_invite).
CREATE FUNCTION public.create_task_partner_invite(p_task_id uuid, p_invitee_email text, p_role text,
    p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL) RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    task public.tasks;
    role_name constant text := lower(btrim(coalesce(p_role, '')));
    address text := lower(btrim(coalesce(p_invitee_email, '')));
    invitee uuid;
    invite_id uuid;
BEGIN
    SELECT * INTO task FROM public.tasks WHERE id = p_task_id AND deleted_at IS NULL;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Task not found' USING ERRCODE = 'P0001';
    END IF;
    IF task.user_id <> caller AND NOT EXISTS (
        SELECT FROM public.task_partners
        WHERE task_id = p_task_id AND partner_user_id = caller
          AND lower(role) = 'coach' AND status IN ('active', 'accepted')) THEN
        RAISE EXCEPTION 'Only the task''s owner or a coach invites contributors' USING ERRCODE = '42501';
    END IF;
    IF role_name NOT IN ('editor', 'viewer', 'coach') THEN
        RAISE EXCEPTION 'Unknown role: %', p_role USING ERRCODE = '22023';
    END IF;
    IF p_expires_in_days IS NULL OR p_expires_in_days NOT BETWEEN 1 AND 30 THEN
        RAISE EXCEPTION 'An invitation lasts 1 to 30 days' USING ERRCODE = '22023';
    END IF;

    IF p_invitee_user_id IS NOT NULL THEN
        -- Someone found by name: only people who let themselves be found.
        SELECT u.id INTO invitee
            FROM auth.users u JOIN public.profiles p ON p.id = u.id
            WHERE u.id = p_invitee_user_id AND p.is_discoverable;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No one to invite' USING ERRCODE = 'P0001';
        END IF;
        address := NULL;
    ELSE
        IF NOT private.plausible_email(address) OR address !~ '@[^@]+\.[^@.]+$' THEN
            RAISE EXCEPTION 'Not an e-mail address' USING ERRCODE = '22023';
        END IF;
        SELECT id INTO invitee FROM auth.users WHERE lower(email) = address;
    END IF;
    IF invitee = caller OR invitee = task.user_id THEN
        RAISE EXCEPTION 'This person already has the task' USING ERRCODE = 'P0001';
    END IF;
    IF invitee IS NOT NULL AND EXISTS (
        SELECT FROM public.task_partners
        WHERE task_id = p_task_id AND partner_user_id = invitee AND status IN ('active', 'accepted')) THEN
        RAISE EXCEPTION 'This person is already a contributor' USING ERRCODE = 'P0001';
    END IF;

    UPDATE public.partner_invites
        SET role = role_name, invitee_user_id = coalesce(invitee, invitee_user_id),
            expires_at = now() + make_interval(days => p_expires_in_days), item_title = task.title,
            item_description = task.description, item_start_date = task.start_date, updated_at = now()
        WHERE item_type = 'task' AND item_id = p_task_id AND status = 'pending'
          AND (lower(invitee_email) = address OR (address IS NULL AND invitee_user_id = invitee))
        RETURNING id INTO invite_id;
    IF invite_id IS NULL THEN
        INSERT INTO public.partner_invites (item_type, item_id, inviter_user_id, invitee_user_id,
                invitee_email, role, item_title, item_description, item_start_date, expires_at)
            VALUES ('task', p_task_id, task.user_id, invitee, address, role_name, task.title, task.description,
                task.start_date, now() + make_interval(days => p_expires_in_days))
            RETURNING id INTO invite_id;
    END IF;
    RETURN invite_id;
END
$$;

REVOKE ALL ON FUNCTION public.create_task_partner_invite(uuid, text, text, integer, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.create_task_partner_invite(uuid, text, text, integer, uuid)
    TO authenticated, service_role;

-- One occurrence per place in a recurring task's series: two devices that
-- complete the same occurrence create its successor once. Stores that already
-- hold such twins keep the oldest in the series; the others stay as tasks of
-- their own, so no one's edits on them are lost.
UPDATE public.tasks AS twin
SET series_id = NULL, occurrence_index = NULL
FROM (
    SELECT id, row_number() OVER (PARTITION BY series_id, occurrence_index ORDER BY created_at, id) AS place
    FROM public.tasks
    WHERE series_id IS NOT NULL AND occurrence_index IS NOT NULL
) AS ranked
WHERE twin.id = ranked.id AND ranked.place > 1;

ALTER TABLE public.tasks ADD CONSTRAINT tasks_series_id_occurrence_index_key UNIQUE (series_id, occurrence_index);
