-- Ownership checks that keep one plan whatever the planner's statistics say,
-- and child rows that can only be written under a parent the caller may
-- write.
--
-- A policy names the caller's items as a set: "goal_id IN (SELECT
-- private.owned_ids('goal'))". The set is read once per statement and probed
-- through a hash, so a bulk upsert costs one read of the caller's items
-- however many rows it writes. (A per-row function call was planned once
-- for every account; when the account was missing from the statistics that
-- plan walked all of the account's items for every row written.)
--
-- The sets come from SECURITY DEFINER functions, so a child's policy never
-- reads through its parent's own policies: sharing will widen those, and a
-- parent policy that reads its children would otherwise recurse into them.
--
-- Who may do what, in one place each:
--   private.owned_ids(kind)     the caller's own items of a kind;
--   private.writable_ids(kind)  those plus the items shared with the caller
--                               by a partner link with an editing role;
--   private.item_exists(kind, id)
--                               whether an item exists at all, for plain
--                               references (no foreign key) that may name an
--                               item deleted since or not uploaded yet.

CREATE FUNCTION private.owned_ids(kind text) RETURNS SETOF uuid
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    CASE kind
    WHEN 'goal' THEN RETURN QUERY SELECT id FROM public.goals WHERE user_id = auth.uid();
    WHEN 'task' THEN RETURN QUERY SELECT id FROM public.tasks WHERE user_id = auth.uid();
    WHEN 'habit' THEN RETURN QUERY SELECT id FROM public.habits WHERE user_id = auth.uid();
    WHEN 'event' THEN RETURN QUERY SELECT id FROM public.events WHERE user_id = auth.uid();
    WHEN 'appointment' THEN RETURN QUERY SELECT id FROM public.appointments WHERE user_id = auth.uid();
    WHEN 'odyssey' THEN RETURN QUERY SELECT id FROM public.odysseys WHERE user_id = auth.uid();
    WHEN 'reminder' THEN RETURN QUERY SELECT id FROM public.reminders WHERE user_id = auth.uid();
    WHEN 'team' THEN RETURN QUERY SELECT id FROM public.teams WHERE owner_id = auth.uid();
    WHEN 'tag' THEN RETURN QUERY SELECT id FROM public.tags WHERE user_id = auth.uid();
    WHEN 'category' THEN RETURN QUERY SELECT id FROM public.categories WHERE user_id = auth.uid();
    WHEN 'note' THEN
        RETURN QUERY SELECT id FROM public.goal_notes WHERE user_id = auth.uid();
        RETURN QUERY SELECT id FROM public.task_notes WHERE user_id = auth.uid();
        RETURN QUERY SELECT id FROM public.habit_notes WHERE user_id = auth.uid();
        RETURN QUERY SELECT id FROM public.odyssey_notes WHERE user_id = auth.uid();
        RETURN QUERY SELECT id FROM public.event_notes WHERE author_user_id = auth.uid();
        RETURN QUERY SELECT id FROM public.appointment_notes WHERE author_user_id = auth.uid();
    END CASE;
END
$$;

-- A partner edits an item when the link is live and its role is one of the
-- editing roles the clients offer (goals and habits "participant", events and
-- appointments "contributor" and "editor").
CREATE FUNCTION private.writable_ids(kind text) RETURNS SETOF uuid
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    editing_roles constant text[] := ARRAY['participant', 'contributor', 'editor'];
    live_links constant text[] := ARRAY['active', 'accepted'];
BEGIN
    RETURN QUERY SELECT private.owned_ids(kind);
    CASE kind
    WHEN 'goal' THEN RETURN QUERY SELECT goal_id FROM public.goal_partners
        WHERE partner_user_id = auth.uid() AND role = ANY (editing_roles) AND status = ANY (live_links);
    WHEN 'task' THEN RETURN QUERY SELECT task_id FROM public.task_partners
        WHERE partner_user_id = auth.uid() AND role = ANY (editing_roles) AND status = ANY (live_links);
    WHEN 'habit' THEN RETURN QUERY SELECT habit_id FROM public.habit_partners
        WHERE partner_user_id = auth.uid() AND role = ANY (editing_roles) AND status = ANY (live_links);
    WHEN 'event' THEN RETURN QUERY SELECT event_id FROM public.event_partners
        WHERE user_id = auth.uid() AND role = ANY (editing_roles) AND status = ANY (live_links);
    WHEN 'appointment' THEN RETURN QUERY SELECT appointment_id FROM public.appointment_partners
        WHERE user_id = auth.uid() AND role = ANY (editing_roles) AND status = ANY (live_links);
    WHEN 'odyssey' THEN RETURN QUERY SELECT odyssey_id FROM public.odyssey_partners
        WHERE user_id = auth.uid() AND role = ANY (editing_roles) AND status = ANY (live_links);
    ELSE
        NULL;
    END CASE;
END
$$;

CREATE FUNCTION private.item_exists(kind text, item uuid) RETURNS boolean
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    CASE kind
    WHEN 'goal' THEN RETURN EXISTS (SELECT FROM public.goals WHERE id = item);
    WHEN 'task' THEN RETURN EXISTS (SELECT FROM public.tasks WHERE id = item);
    WHEN 'habit' THEN RETURN EXISTS (SELECT FROM public.habits WHERE id = item);
    WHEN 'event' THEN RETURN EXISTS (SELECT FROM public.events WHERE id = item);
    WHEN 'appointment' THEN RETURN EXISTS (SELECT FROM public.appointments WHERE id = item);
    WHEN 'note' THEN
        RETURN EXISTS (SELECT FROM public.goal_notes WHERE id = item)
            OR EXISTS (SELECT FROM public.task_notes WHERE id = item)
            OR EXISTS (SELECT FROM public.habit_notes WHERE id = item)
            OR EXISTS (SELECT FROM public.odyssey_notes WHERE id = item)
            OR EXISTS (SELECT FROM public.event_notes WHERE id = item)
            OR EXISTS (SELECT FROM public.appointment_notes WHERE id = item);
    END CASE;
END
$$;

REVOKE ALL ON FUNCTION private.owned_ids(text), private.writable_ids(text), private.item_exists(text, uuid)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.owned_ids(text), private.writable_ids(text), private.item_exists(text, uuid)
    TO authenticated, service_role;

-- Every owner policy of the schema, from one description. A table is owned
-- through its owner column, through its parents, or both:
--   * owner column only: the row is the owner's;
--   * parents only (steps, links, partner rows): every parent is the
--     caller's own, for reading and writing;
--   * both (notes, participant rows, notifications, timer sessions): the row
--     is the caller's, and what it is written under is an item the caller
--     may write. "key" parents are foreign keys; "plain" ones are bare ids
--     that may name an item that is gone or not uploaded yet.
CREATE TEMPORARY TABLE ownership (tbl text, owner_column text, parent_column text, kind text, link text)
    ON COMMIT DROP;
INSERT INTO ownership VALUES
    ('categories', 'user_id', NULL, NULL, NULL),
    ('tags', 'user_id', NULL, NULL, NULL),
    ('entity_type_colors', 'user_id', NULL, NULL, NULL),
    ('goals', 'user_id', NULL, NULL, NULL),
    ('tasks', 'user_id', NULL, NULL, NULL),
    ('reminders', 'user_id', NULL, NULL, NULL),
    ('habits', 'user_id', NULL, NULL, NULL),
    ('events', 'user_id', NULL, NULL, NULL),
    ('appointments', 'user_id', NULL, NULL, NULL),
    ('odysseys', 'user_id', NULL, NULL, NULL),
    ('time_blocks', 'user_id', NULL, NULL, NULL),
    ('timeline_settings', 'user_id', NULL, NULL, NULL),
    ('user_timer_prefs', 'user_id', NULL, NULL, NULL),
    ('unavailable_blocks', 'user_id', NULL, NULL, NULL),
    ('user_connection_emails', 'user_id', NULL, NULL, NULL),
    ('goal_note_read_status', 'user_id', NULL, NULL, NULL),
    ('task_note_read_status', 'user_id', NULL, NULL, NULL),
    ('habit_note_read_status', 'user_id', NULL, NULL, NULL),
    ('event_note_read_status', 'user_id', NULL, NULL, NULL),
    ('appointment_note_read_status', 'user_id', NULL, NULL, NULL),
    ('odyssey_note_read_status', 'user_id', NULL, NULL, NULL),
    ('teams', 'owner_id', NULL, NULL, NULL),
    ('users', 'id', NULL, NULL, NULL),
    ('partner_invites', 'inviter_user_id', NULL, NULL, NULL),
    ('attendee_invitations', 'inviter_user_id', NULL, NULL, NULL),

    ('goal_steps', NULL, 'goal_id', 'goal', 'key'),
    ('goal_tags', NULL, 'goal_id', 'goal', 'key'),
    ('goal_tags', NULL, 'tag_id', 'tag', 'key'),
    ('goal_categories', NULL, 'goal_id', 'goal', 'key'),
    ('goal_categories', NULL, 'category_id', 'category', 'key'),
    ('goal_partners', NULL, 'goal_id', 'goal', 'key'),
    ('goal_partner_events', NULL, 'goal_id', 'goal', 'key'),
    ('task_steps', NULL, 'task_id', 'task', 'key'),
    ('task_partners', NULL, 'task_id', 'task', 'key'),
    ('habit_apps', NULL, 'habit_id', 'habit', 'key'),
    ('habit_partners', NULL, 'habit_id', 'habit', 'key'),
    ('event_steps', NULL, 'event_id', 'event', 'key'),
    ('event_attendees', NULL, 'event_id', 'event', 'key'),
    ('event_partners', NULL, 'event_id', 'event', 'key'),
    ('event_partner_events', NULL, 'event_id', 'event', 'key'),
    ('appointment_steps', NULL, 'appointment_id', 'appointment', 'key'),
    ('appointment_attendees', NULL, 'appointment_id', 'appointment', 'key'),
    ('appointment_partners', NULL, 'appointment_id', 'appointment', 'key'),
    ('appointment_partner_events', NULL, 'appointment_id', 'appointment', 'key'),
    ('odyssey_items', NULL, 'odyssey_id', 'odyssey', 'key'),
    ('odyssey_partners', NULL, 'odyssey_id', 'odyssey', 'key'),
    ('team_members', NULL, 'team_id', 'team', 'key'),

    ('goal_notes', 'user_id', 'goal_id', 'goal', 'key'),
    ('goal_notifications', 'user_id', 'goal_id', 'goal', 'key'),
    ('goal_apps', 'user_id', 'goal_id', 'goal', 'key'),
    ('participant_progress', 'user_id', 'goal_id', 'goal', 'key'),
    ('participant_settings', 'user_id', 'goal_id', 'goal', 'key'),
    ('task_notes', 'user_id', 'task_id', 'task', 'key'),
    ('task_notifications', 'user_id', 'task_id', 'task', 'key'),
    ('reminder_notifications', 'user_id', 'reminder_id', 'reminder', 'key'),
    ('habit_logs', 'user_id', 'habit_id', 'habit', 'key'),
    ('habit_notes', 'user_id', 'habit_id', 'habit', 'key'),
    ('odyssey_notes', 'user_id', 'odyssey_id', 'odyssey', 'key'),
    ('event_notes', 'author_user_id', 'event_id', 'event', 'key'),
    ('appointment_notes', 'author_user_id', 'appointment_id', 'appointment', 'key'),
    ('note_attachments', 'user_id', 'note_id', 'note', 'plain'),
    ('timer_sessions', 'user_id', 'goal_id', 'goal', 'plain'),
    ('timer_sessions', 'user_id', 'task_id', 'task', 'plain'),
    ('timer_sessions', 'user_id', 'habit_id', 'habit', 'plain'),
    ('timer_sessions', 'user_id', 'event_id', 'event', 'plain'),
    ('timer_sessions', 'user_id', 'appointment_id', 'appointment', 'plain');

DO $$
DECLARE
    described record;
BEGIN
    FOR described IN
        SELECT tbl,
            max(format('%I = auth.uid()', owner_column)) FILTER (WHERE owner_column IS NOT NULL) AS owner_test,
            string_agg(format('%I IN (SELECT private.owned_ids(%L))', parent_column, kind), ' AND '
                ORDER BY parent_column) FILTER (WHERE parent_column IS NOT NULL) AS parents_owned,
            string_agg(CASE link
                    WHEN 'key' THEN format('%I IN (SELECT private.writable_ids(%L))', parent_column, kind)
                    ELSE format('(%1$I IS NULL OR %1$I IN (SELECT private.writable_ids(%2$L)) '
                                'OR NOT private.item_exists(%2$L, %1$I))', parent_column, kind)
                END, ' AND ' ORDER BY parent_column) FILTER (WHERE parent_column IS NOT NULL) AS parents_writable
        FROM ownership
        GROUP BY tbl
    LOOP
        EXECUTE format('DROP POLICY IF EXISTS owner_all ON public.%I', described.tbl);
        IF described.owner_test IS NULL THEN
            EXECUTE format('CREATE POLICY owner_all ON public.%I FOR ALL TO authenticated '
                           'USING (%s) WITH CHECK (%s)',
                described.tbl, described.parents_owned, described.parents_owned);
        ELSE
            EXECUTE format('CREATE POLICY owner_all ON public.%I FOR ALL TO authenticated '
                           'USING (%s) WITH CHECK (%s)',
                described.tbl, described.owner_test,
                concat_ws(' AND ', described.owner_test, described.parents_writable));
        END IF;
    END LOOP;
END
$$;

-- The administrator test reads one row, once per statement.
ALTER POLICY author_or_admin_updates ON public.feature_requests
    USING (user_id = auth.uid() OR (SELECT private.is_admin()))
    WITH CHECK (user_id = auth.uid() OR (SELECT private.is_admin()));
ALTER POLICY author_or_admin_deletes ON public.feature_requests
    USING (user_id = auth.uid() OR (SELECT private.is_admin()));

DROP FUNCTION private.owns_goal(uuid), private.owns_task(uuid), private.owns_habit(uuid),
    private.owns_event(uuid), private.owns_appointment(uuid), private.owns_odyssey(uuid),
    private.owns_team(uuid);
