-- Row-level security: a signed-in user reaches the rows it owns and
-- nothing else; "anon" reaches no app table at all. Rules that let partners,
-- attendees and team members into someone else's items come with sharing.
--
-- Ownership of a row without an owner column is that of its parent item.
-- The ownership checks are SECURITY DEFINER so that a policy on a child
-- never depends on the parent's own policies (which sharing will widen,
-- and which could otherwise recurse into the child's).

CREATE FUNCTION private.owns_goal(item uuid) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT EXISTS (SELECT FROM public.goals WHERE id = item AND user_id = auth.uid()) $$;

CREATE FUNCTION private.owns_task(item uuid) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT EXISTS (SELECT FROM public.tasks WHERE id = item AND user_id = auth.uid()) $$;

CREATE FUNCTION private.owns_habit(item uuid) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT EXISTS (SELECT FROM public.habits WHERE id = item AND user_id = auth.uid()) $$;

CREATE FUNCTION private.owns_event(item uuid) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT EXISTS (SELECT FROM public.events WHERE id = item AND user_id = auth.uid()) $$;

CREATE FUNCTION private.owns_appointment(item uuid) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT EXISTS (SELECT FROM public.appointments WHERE id = item AND user_id = auth.uid()) $$;

CREATE FUNCTION private.owns_odyssey(item uuid) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT EXISTS (SELECT FROM public.odysseys WHERE id = item AND user_id = auth.uid()) $$;

CREATE FUNCTION private.owns_team(item uuid) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT EXISTS (SELECT FROM public.teams WHERE id = item AND owner_id = auth.uid()) $$;

CREATE FUNCTION private.is_admin() RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT coalesce((SELECT is_admin FROM public.users WHERE id = auth.uid()), false) $$;

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA private FROM PUBLIC;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA private TO authenticated, service_role;

-- Forced, so that not even the tables' owner role reads past the policies.
DO $$
DECLARE
    t regclass;
BEGIN
    FOR t IN SELECT c.oid::regclass FROM pg_class c
             WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r'
    LOOP
        EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', t);
        EXECUTE format('ALTER TABLE %s FORCE ROW LEVEL SECURITY', t);
    END LOOP;
END
$$;

-- Row timestamps on every table that has both columns.
DO $$
DECLARE
    t regclass;
BEGIN
    FOR t IN SELECT c.oid::regclass FROM pg_class c
             WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r'
               AND EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'created_at' AND NOT a.attisdropped)
               AND EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname = 'updated_at' AND NOT a.attisdropped)
    LOOP
        PERFORM private.stamp_times_on(t);
    END LOOP;
END
$$;

-- Every table below has one policy for every command, the same test before
-- and after the change, so a row can neither be read nor be given to another
-- user. A table is owned either through a column holding the owner's id or
-- through its parent item.
DO $$
DECLARE
    owned record;
    t text;
BEGIN
    FOR owned IN SELECT * FROM (VALUES
        ('user_id = auth.uid()',
            ARRAY['categories', 'tags', 'entity_type_colors', 'goals',
                  'goal_notes', 'note_attachments', 'timer_sessions',
                  'goal_notifications', 'goal_apps', 'participant_progress',
                  'participant_settings', 'tasks', 'task_notes',
                  'task_notifications', 'reminders', 'reminder_notifications',
                  'habits', 'habit_logs', 'habit_notes', 'events',
                  'appointments', 'odysseys', 'odyssey_notes', 'time_blocks',
                  'timeline_settings', 'user_timer_prefs',
                  'unavailable_blocks', 'user_connection_emails',
                  'goal_note_read_status', 'task_note_read_status',
                  'habit_note_read_status', 'event_note_read_status',
                  'appointment_note_read_status', 'odyssey_note_read_status']),
        ('author_user_id = auth.uid()',
            ARRAY['event_notes', 'appointment_notes']),
        ('owner_id = auth.uid()',
            ARRAY['teams']),
        ('id = auth.uid()',
            ARRAY['users']),
        ('inviter_user_id = auth.uid()',
            ARRAY['partner_invites', 'attendee_invitations']),
        ('private.owns_goal(goal_id)',
            ARRAY['goal_steps', 'goal_tags', 'goal_categories',
                  'goal_partners', 'goal_partner_events']),
        ('private.owns_task(task_id)',
            ARRAY['task_steps', 'task_partners']),
        ('private.owns_habit(habit_id)',
            ARRAY['habit_apps', 'habit_partners']),
        ('private.owns_event(event_id)',
            ARRAY['event_steps', 'event_attendees', 'event_partners',
                  'event_partner_events']),
        ('private.owns_appointment(appointment_id)',
            ARRAY['appointment_steps', 'appointment_attendees',
                  'appointment_partners', 'appointment_partner_events']),
        ('private.owns_odyssey(odyssey_id)',
            ARRAY['odyssey_items', 'odyssey_partners']),
        ('private.owns_team(team_id)',
            ARRAY['team_members'])
    ) AS o(test, tables)
    LOOP
        FOREACH t IN ARRAY owned.tables
        LOOP
            EXECUTE format('CREATE POLICY owner_all ON public.%I FOR ALL TO authenticated '
                           'USING (%s) WITH CHECK (%s)', t, owned.test, owned.test);
        END LOOP;
    END LOOP;
END
$$;

-- Partner activity is written in the name of the caller only.
CREATE POLICY actor_is_caller ON public.goal_partner_events AS RESTRICTIVE FOR ALL TO authenticated
    USING (true) WITH CHECK (actor_user_id = auth.uid());
CREATE POLICY actor_is_caller ON public.event_partner_events AS RESTRICTIVE FOR ALL TO authenticated
    USING (true) WITH CHECK (actor_user_id = auth.uid());
CREATE POLICY actor_is_caller ON public.appointment_partner_events AS RESTRICTIVE FOR ALL TO authenticated
    USING (true) WITH CHECK (actor_user_id = auth.uid());

-- A user sees its own partner links, team memberships and the invitations
-- addressed to it (by account or by the account's e-mail address).
CREATE POLICY member_reads_own ON public.goal_partners FOR SELECT TO authenticated
    USING (partner_user_id = auth.uid());
CREATE POLICY member_reads_own ON public.task_partners FOR SELECT TO authenticated
    USING (partner_user_id = auth.uid());
CREATE POLICY member_reads_own ON public.habit_partners FOR SELECT TO authenticated
    USING (partner_user_id = auth.uid());
CREATE POLICY member_reads_own ON public.event_partners FOR SELECT TO authenticated
    USING (user_id = auth.uid());
CREATE POLICY member_reads_own ON public.appointment_partners FOR SELECT TO authenticated
    USING (user_id = auth.uid());
CREATE POLICY member_reads_own ON public.odyssey_partners FOR SELECT TO authenticated
    USING (user_id = auth.uid());
CREATE POLICY member_reads_own ON public.team_members FOR SELECT TO authenticated
    USING (user_id = auth.uid());
CREATE POLICY invitee_reads ON public.partner_invites FOR SELECT TO authenticated
    USING (invitee_user_id = auth.uid() OR lower(invitee_email) = lower(auth.email()));
CREATE POLICY invitee_reads ON public.attendee_invitations FOR SELECT TO authenticated
    USING (invitee_user_id = auth.uid() OR lower(invitee_email) = lower(auth.email()));

-- Public profiles: every signed-in user finds others by name or id; each
-- user writes only its own.
CREATE POLICY signed_in_reads ON public.profiles FOR SELECT TO authenticated USING (true);
CREATE POLICY owner_writes ON public.profiles FOR INSERT TO authenticated WITH CHECK (id = auth.uid());
CREATE POLICY owner_updates ON public.profiles FOR UPDATE TO authenticated
    USING (id = auth.uid()) WITH CHECK (id = auth.uid());
CREATE POLICY owner_deletes ON public.profiles FOR DELETE TO authenticated USING (id = auth.uid());

-- The feature-request board is read by every signed-in user; a request and
-- a vote are written by their author, and an administrator also moderates
-- requests (status, removal).
CREATE POLICY signed_in_reads ON public.feature_requests FOR SELECT TO authenticated USING (true);
CREATE POLICY author_writes ON public.feature_requests FOR INSERT TO authenticated WITH CHECK (user_id = auth.uid());
CREATE POLICY author_or_admin_updates ON public.feature_requests FOR UPDATE TO authenticated
    USING (user_id = auth.uid() OR private.is_admin())
    WITH CHECK (user_id = auth.uid() OR private.is_admin());
CREATE POLICY author_or_admin_deletes ON public.feature_requests FOR DELETE TO authenticated
    USING (user_id = auth.uid() OR private.is_admin());

CREATE POLICY signed_in_reads ON public.feature_request_votes FOR SELECT TO authenticated USING (true);
CREATE POLICY voter_writes ON public.feature_request_votes FOR INSERT TO authenticated WITH CHECK (user_id = auth.uid());
CREATE POLICY voter_deletes ON public.feature_request_votes FOR DELETE TO authenticated USING (user_id = auth.uid());

-- Privileges: row-level security decides which rows; these decide which
-- roles may ask at all. "anon" (the public key alone) gets nothing.
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC, anon;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO authenticated;
GRANT ALL ON ALL TABLES IN SCHEMA public TO service_role;
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO authenticated;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC, anon;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO authenticated, service_role;
ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT EXECUTE ON FUNCTIONS TO authenticated, service_role;
