-- Inviting a partner is one function taking the kind of item; the functions
-- the clients call per kind are thin wrappers of it, their names, arguments,
-- answers and refusals as before.
--
-- Goals, tasks, habits and odysseys walk the same steps: the item, who may
-- invite, the role offered, how long the invitation lasts, the invitee (an
-- account found by name or an address), someone who has the item already,
-- then renewing a waiting invitation or writing a new one. What differs is
-- each kind's rules, kept side by side in private.partner_invite_rules.
-- Events and appointments keep their own writer
-- (private.write_dated_partner_invite): it checks in another order, with its
-- own refusals (all P0001), takes the role as given, refuses a cancelled
-- item and keeps its location; the one function hands those kinds to it.
--
-- Answering an invitation already goes through one function per answer
-- taking the kind (private.accept_invite, private.decline_invite and the
-- link answers private.accept_link, private.decline_link), which the
-- answers per kind wrap; those stay as they are.

-- Each kind's rules for inviting a partner:
--   inviting_roles     the partners who may invite besides the owner, by the
--                      role of their live link, compared as stored unless
--                      roles_any_case;
--   offered_roles      the roles an invitation may offer (lower-cased);
--   longest_days       how long an invitation may last, 1 to this many days;
--   account_check      who may be invited by account: 'discoverable' (one
--                      who lets themselves be found) or 'findable' (one a
--                      search may answer, private.may_be_found);
--   address_check      what an address must look like: 'pattern' (an "@"
--                      and a dotted domain, at most 320 characters) or
--                      'plausible' (private.plausible_email, ending in a
--                      dotted domain);
--   account_by_address an invitation to an account is renewed and written
--                      under the account's address, which then goes out of
--                      the row;
--   refreshed          what of the item's snapshot a renewal writes anew;
--   records_activity   the invitation is written into the goal's activity;
--   and the refusals that name the kind.
CREATE FUNCTION private.partner_invite_rules(kind text,
    OUT inviting_roles text[], OUT roles_any_case boolean, OUT offered_roles text[], OUT longest_days integer,
    OUT account_check text, OUT address_check text, OUT account_by_address boolean, OUT refreshed text[],
    OUT records_activity boolean, OUT not_an_inviter text, OUT has_it text, OUT partner_word text)
    LANGUAGE plpgsql IMMUTABLE
    SET search_path = ''
AS $$
BEGIN
    SELECT r.inviting_roles, r.roles_any_case, r.offered_roles, r.longest_days, r.account_check,
           r.address_check, r.account_by_address, r.refreshed, r.records_activity, r.not_an_inviter,
           r.has_it, r.partner_word
        INTO inviting_roles, roles_any_case, offered_roles, longest_days, account_check, address_check,
             account_by_address, refreshed, records_activity, not_an_inviter, has_it, partner_word
    FROM (VALUES
        ('goal', ARRAY['editor', 'participant', 'mentor'], false, ARRAY['editor', 'viewer', 'coach'], 365,
            'discoverable', 'pattern', true, ARRAY[]::text[], true,
            'Only the goal''s owner or a partner who may invite invites partners',
            'This person already has the goal', 'partner'),
        ('task', ARRAY['coach'], true, ARRAY['editor', 'viewer', 'coach'], 30,
            'discoverable', 'plausible', false, ARRAY['title', 'description', 'start_date'], false,
            'Only the task''s owner or a coach invites contributors',
            'This person already has the task', 'contributor'),
        ('habit', ARRAY[]::text[], false, ARRAY['viewer', 'coach', 'participant'], 30,
            'findable', 'plausible', false, ARRAY['title', 'description', 'start_date'], false,
            'Only the habit''s owner invites partners',
            'You cannot invite yourself', 'partner'),
        -- an odyssey's invitation always lasts a week (its wrapper asks for 7)
        ('odyssey', ARRAY[]::text[], false, ARRAY['viewer', 'coach', 'participant'], 7,
            'findable', 'pattern', false, ARRAY['title', 'description'], false,
            'Only the odyssey''s owner invites partners',
            'This odyssey is already yours', 'partner')
    ) AS r(kind, inviting_roles, roles_any_case, offered_roles, longest_days, account_check, address_check,
           account_by_address, refreshed, records_activity, not_an_inviter, has_it, partner_word)
    WHERE r.kind = partner_invite_rules.kind;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Unknown kind of item: %', kind USING ERRCODE = '22023';
    END IF;
END
$$;

-- A partner invitation to an item of `kind`, sent by its owner or a partner
-- the kind lets invite, to an address or to `invitee`'s account. The
-- invitation names the item's owner as the one who invites, whoever sends
-- it: only the owner shares an item (see private.accept_invite). Asking
-- again for the same person while an invitation waits renews it instead of
-- sending a second one. Answers the invitation's id; every refusal raises.
CREATE FUNCTION private.invite_partner(kind text, item uuid, invitee_address text, invitee uuid,
    offered_role text, days integer) RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller uuid;
    rules record;
    names record;
    target record;
    role_name constant text := lower(btrim(coalesce(offered_role, '')));
    address text := lower(btrim(coalesce(invitee_address, '')));
    person uuid;
    present boolean;
    acceptable boolean;
    invite_id uuid;
    sender_name text;
    invitee_name text;
BEGIN
    IF kind IN ('event', 'appointment') THEN
        RETURN private.write_dated_partner_invite(kind, item, invitee_address, invitee, offered_role, days);
    END IF;
    rules := private.partner_invite_rules(kind);
    names := private.partner_link(kind);
    caller := private.signed_in_caller();

    EXECUTE format('SELECT user_id AS owner, title, description, start_date FROM public.%I '
                   'WHERE id = $1 AND deleted_at IS NULL', names.item_table)
        INTO target USING item;
    IF target.owner IS NULL THEN
        RAISE EXCEPTION '% not found', initcap(kind) USING ERRCODE = 'P0001';
    END IF;
    IF target.owner <> caller THEN
        EXECUTE format('SELECT EXISTS (SELECT FROM public.%I WHERE %I = $1 AND %I = $2 '
                       'AND (CASE WHEN $4 THEN lower(role) ELSE role END) = ANY ($3) '
                       'AND status IN (''active'', ''accepted''))',
                       names.link_table, names.item_column, names.partner_column)
            INTO present USING item, caller, rules.inviting_roles, rules.roles_any_case;
        IF NOT present THEN
            RAISE EXCEPTION '%', rules.not_an_inviter USING ERRCODE = '42501';
        END IF;
    END IF;
    IF NOT role_name = ANY (rules.offered_roles) THEN
        RAISE EXCEPTION 'Unknown role: %', offered_role USING ERRCODE = '22023';
    END IF;
    IF days IS NULL OR days NOT BETWEEN 1 AND rules.longest_days THEN
        RAISE EXCEPTION 'An invitation lasts 1 to % days', rules.longest_days USING ERRCODE = '22023';
    END IF;

    IF invitee IS NOT NULL THEN
        acceptable := CASE rules.account_check
            WHEN 'findable' THEN private.may_be_found(invitee)
            ELSE EXISTS (SELECT FROM auth.users u JOIN public.profiles p ON p.id = u.id
                         WHERE u.id = invitee AND p.is_discoverable)
            END;
        IF NOT acceptable THEN
            RAISE EXCEPTION 'No one to invite' USING ERRCODE = 'P0001';
        END IF;
        person := invitee;
        address := CASE WHEN rules.account_by_address
            THEN (SELECT lower(email) FROM auth.users WHERE id = invitee) END;
    ELSE
        acceptable := CASE rules.address_check
            WHEN 'plausible' THEN private.plausible_email(address) AND address ~ '@[^@]+\.[^@.]+$'
            ELSE address ~ '^[^@[:space:]]+@[^@[:space:]]+\.[^@[:space:]]+$' AND length(address) <= 320
            END;
        IF NOT acceptable THEN
            RAISE EXCEPTION 'Not an e-mail address' USING ERRCODE = '22023';
        END IF;
        SELECT id INTO person FROM auth.users WHERE lower(email) = address;
    END IF;
    IF person = caller OR person = target.owner THEN
        RAISE EXCEPTION '%', rules.has_it USING ERRCODE = 'P0001';
    END IF;
    IF person IS NOT NULL THEN
        EXECUTE format('SELECT EXISTS (SELECT FROM public.%I WHERE %I = $1 AND %I = $2 '
                       'AND status IN (''active'', ''accepted''))',
                       names.link_table, names.item_column, names.partner_column)
            INTO present USING item, person;
        IF present THEN
            RAISE EXCEPTION 'This person is already a %', rules.partner_word USING ERRCODE = 'P0001';
        END IF;
    END IF;

    -- Renewed under the address, a waiting invitation to the account shows
    -- it for the moment.
    IF invitee IS NOT NULL AND rules.account_by_address THEN
        UPDATE public.partner_invites SET invitee_email = address
            WHERE item_type = kind AND item_id = item AND status = 'pending'
              AND invitee_user_id = invitee AND invitee_email IS NULL;
    END IF;
    UPDATE public.partner_invites
        SET role = role_name, invitee_user_id = coalesce(person, invitee_user_id),
            expires_at = now() + make_interval(days => days),
            item_title = CASE WHEN 'title' = ANY (rules.refreshed) THEN target.title ELSE item_title END,
            item_description = CASE WHEN 'description' = ANY (rules.refreshed)
                THEN target.description ELSE item_description END,
            item_start_date = CASE WHEN 'start_date' = ANY (rules.refreshed)
                THEN target.start_date ELSE item_start_date END,
            updated_at = now()
        WHERE item_type = kind AND item_id = item AND status = 'pending'
          AND (lower(invitee_email) = address OR (address IS NULL AND invitee_user_id = person))
        RETURNING id INTO invite_id;
    IF invite_id IS NULL THEN
        INSERT INTO public.partner_invites (item_type, item_id, inviter_user_id, invitee_user_id,
                invitee_email, role, item_title, item_description, item_start_date, expires_at)
            VALUES (kind, item, target.owner, person, address, role_name, target.title, target.description,
                target.start_date, now() + make_interval(days => days))
            RETURNING id INTO invite_id;
    END IF;
    IF invitee IS NOT NULL AND rules.account_by_address THEN
        UPDATE public.partner_invites SET invitee_email = NULL WHERE id = invite_id;
    END IF;

    IF rules.records_activity THEN
        SELECT display_name INTO sender_name FROM public.profiles WHERE id = caller;
        SELECT display_name INTO invitee_name FROM public.profiles WHERE id = person;
        INSERT INTO public.goal_partner_events (goal_id, actor_user_id, target_user_id, type, payload)
            VALUES (item, caller, person, 'invite_sent', jsonb_strip_nulls(jsonb_build_object(
                'inviter_name', sender_name, 'invitee_name', invitee_name,
                -- the address of someone found by name stays on the server
                'email', CASE WHEN invitee IS NULL THEN address END)));
    END IF;
    RETURN invite_id;
END
$$;

-- The functions the clients call, with the bounded arguments they take.
CREATE OR REPLACE FUNCTION public.create_partner_invite(p_goal_id uuid, p_invitee_email private.plain_text,
    p_role private.code_text, p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL)
    RETURNS uuid
    LANGUAGE sql
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT private.invite_partner('goal', p_goal_id, p_invitee_email, p_invitee_user_id, p_role,
    p_expires_in_days) $$;

CREATE OR REPLACE FUNCTION public.create_task_partner_invite(p_task_id uuid, p_invitee_email private.plain_text,
    p_role private.code_text, p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL)
    RETURNS uuid
    LANGUAGE sql
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT private.invite_partner('task', p_task_id, p_invitee_email, p_invitee_user_id, p_role,
    p_expires_in_days) $$;

CREATE OR REPLACE FUNCTION public.create_habit_partner_invite(p_habit_id uuid, p_invitee_email private.plain_text,
    p_role private.code_text, p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL)
    RETURNS uuid
    LANGUAGE sql
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT private.invite_partner('habit', p_habit_id, p_invitee_email, p_invitee_user_id, p_role,
    p_expires_in_days) $$;

CREATE OR REPLACE FUNCTION public.invite_odyssey_partner(p_odyssey_id uuid, p_invitee_email private.plain_text,
    p_invited_role private.code_text, p_invitee_user_id uuid DEFAULT NULL)
    RETURNS uuid
    LANGUAGE sql
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT private.invite_partner('odyssey', p_odyssey_id, p_invitee_email, p_invitee_user_id,
    p_invited_role, 7) $$;

CREATE OR REPLACE FUNCTION public.create_event_partner_invite(p_event_id uuid, p_invitee_email private.plain_text,
    p_role private.code_text, p_expires_in_days integer DEFAULT 14, p_invitee_user_id uuid DEFAULT NULL)
    RETURNS uuid
    LANGUAGE sql
    SET search_path = ''
AS $$ SELECT private.invite_partner('event', p_event_id, p_invitee_email, p_invitee_user_id, p_role,
    p_expires_in_days) $$;

CREATE OR REPLACE FUNCTION public.create_appointment_partner_invite(p_appointment_id uuid,
    p_invitee_email private.plain_text, p_role private.code_text, p_expires_in_days integer DEFAULT 14,
    p_invitee_user_id uuid DEFAULT NULL)
    RETURNS uuid
    LANGUAGE sql
    SET search_path = ''
AS $$ SELECT private.invite_partner('appointment', p_appointment_id, p_invitee_email, p_invitee_user_id,
    p_role, p_expires_in_days) $$;

-- The goal's writer and the address-only form of the dated writer have no
-- caller left.
DROP FUNCTION private.write_goal_invitation(uuid, text, text, integer, uuid);
DROP FUNCTION private.create_dated_partner_invite(text, uuid, text, text, integer);

REVOKE ALL ON FUNCTION private.partner_invite_rules(text),
    private.invite_partner(text, uuid, text, uuid, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.partner_invite_rules(text),
    private.invite_partner(text, uuid, text, uuid, text, integer) TO authenticated, service_role;
