-- Sharing: the people an owner shares an item with reach it.
--
--   * an active partner (a partner link whose status is "active" or
--     "accepted", any role) reads the item and everything under it that the
--     item's people share (steps, notes, logs, progress, attendees, the other
--     partners and the partner activity);
--   * an attendee whose reply is "attending" reads an event or appointment
--     the same way, except notes kept for the contributors;
--   * an editor (a live link with an editing role, private.writable_ids)
--     also changes the item and writes its steps, attendees and odyssey
--     items; notes, logs and progress stay the rows of their authors;
--   * the owner stays the owner: nobody moves an item to another account,
--     the owner included;
--   * only the owner changes who the partners are; a partner may leave;
--   * a link that is declined, pending or removed gives nothing, at once.
--
-- Every test is a set read once per statement ("col IN (SELECT
-- private.f(kind))"), as the owner policies are, so a bulk write or a pull
-- costs one read of the caller's links however many rows it touches.

-- Items shared with the caller through a live partner link of any role.
CREATE FUNCTION private.partnered_ids(kind text) RETURNS SETOF uuid
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    live_links constant text[] := ARRAY['active', 'accepted'];
BEGIN
    CASE kind
    WHEN 'goal' THEN RETURN QUERY SELECT goal_id FROM public.goal_partners
        WHERE partner_user_id = auth.uid() AND status = ANY (live_links);
    WHEN 'task' THEN RETURN QUERY SELECT task_id FROM public.task_partners
        WHERE partner_user_id = auth.uid() AND status = ANY (live_links);
    WHEN 'habit' THEN RETURN QUERY SELECT habit_id FROM public.habit_partners
        WHERE partner_user_id = auth.uid() AND status = ANY (live_links);
    WHEN 'event' THEN RETURN QUERY SELECT event_id FROM public.event_partners
        WHERE user_id = auth.uid() AND status = ANY (live_links);
    WHEN 'appointment' THEN RETURN QUERY SELECT appointment_id FROM public.appointment_partners
        WHERE user_id = auth.uid() AND status = ANY (live_links);
    WHEN 'odyssey' THEN RETURN QUERY SELECT odyssey_id FROM public.odyssey_partners
        WHERE user_id = auth.uid() AND status = ANY (live_links);
    END CASE;
END
$$;

-- Items shared with the caller: a live partner link, or, for events and
-- appointments, an attendee row of the caller's account that is attending.
CREATE FUNCTION private.shared_ids(kind text) RETURNS SETOF uuid
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    RETURN QUERY SELECT private.partnered_ids(kind);
    CASE kind
    WHEN 'event' THEN RETURN QUERY SELECT event_id FROM public.event_attendees
        WHERE user_id = auth.uid() AND rsvp_status = 'attending';
    WHEN 'appointment' THEN RETURN QUERY SELECT appointment_id FROM public.appointment_attendees
        WHERE user_id = auth.uid() AND rsvp_status = 'attending';
    ELSE
        NULL;
    END CASE;
END
$$;

-- Items the caller edits for their owner: a live link with an editing role
-- (the same roles as private.writable_ids, without the caller's own items).
CREATE FUNCTION private.edited_ids(kind text) RETURNS SETOF uuid
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT id FROM private.writable_ids(kind) AS w(id)
    EXCEPT
    SELECT id FROM private.owned_ids(kind) AS o(id)
$$;

-- Notes the caller reads besides its own: every note under an item it owns
-- or shares, except notes kept for contributors on an event or appointment
-- it only attends. (Attachments name their note by a plain id.)
CREATE FUNCTION private.shared_note_ids() RETURNS SETOF uuid
    LANGUAGE plpgsql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    RETURN QUERY SELECT id FROM public.goal_notes
        WHERE goal_id IN (SELECT private.owned_ids('goal') UNION ALL SELECT private.shared_ids('goal'));
    RETURN QUERY SELECT id FROM public.task_notes
        WHERE task_id IN (SELECT private.owned_ids('task') UNION ALL SELECT private.shared_ids('task'));
    RETURN QUERY SELECT id FROM public.habit_notes
        WHERE habit_id IN (SELECT private.owned_ids('habit') UNION ALL SELECT private.shared_ids('habit'));
    RETURN QUERY SELECT id FROM public.odyssey_notes
        WHERE odyssey_id IN (SELECT private.owned_ids('odyssey') UNION ALL SELECT private.shared_ids('odyssey'));
    RETURN QUERY SELECT id FROM public.event_notes
        WHERE event_id IN (SELECT private.owned_ids('event') UNION ALL SELECT private.partnered_ids('event'))
           OR (NOT is_contributors_only AND event_id IN (SELECT private.shared_ids('event')));
    RETURN QUERY SELECT id FROM public.appointment_notes
        WHERE appointment_id IN (SELECT private.owned_ids('appointment')
                                 UNION ALL SELECT private.partnered_ids('appointment'))
           OR (NOT is_contributors_only AND appointment_id IN (SELECT private.shared_ids('appointment')));
END
$$;

-- Teams the caller belongs to or is invited to, for the team's name.
CREATE FUNCTION private.member_team_ids() RETURNS SETOF uuid
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT team_id FROM public.team_members WHERE user_id = auth.uid() $$;

-- Teams whose invitation the caller accepted: their members see each other.
CREATE FUNCTION private.joined_team_ids() RETURNS SETOF uuid
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT team_id FROM public.team_members WHERE user_id = auth.uid() AND status = 'accepted' $$;

REVOKE ALL ON FUNCTION private.partnered_ids(text), private.shared_ids(text), private.edited_ids(text),
    private.shared_note_ids(), private.member_team_ids(), private.joined_team_ids() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.partnered_ids(text), private.shared_ids(text), private.edited_ids(text),
    private.shared_note_ids(), private.member_team_ids(), private.joined_team_ids()
    TO authenticated, service_role;

-- The rules, from one description. "parent" is the column naming the item
-- (the item's own "id" for the item tables). What the people of an item may
-- do with a table's rows:
--   read    readers of the item read every row;
--   edit    editors also insert, change and delete rows;
--   upload  editors change the item (the items themselves). An editor's
--           device uploads a shared item as an upsert, and PostgreSQL tests
--           an upsert's row against the insert rules even when it updates:
--           the insert rule admits only ids of items the caller edits,
--           which exist already, so it never creates an item for anyone.
--           Deleting another's item stays the owner's.
-- A table with an owner column of its own (notes, logs, progress) is read
-- by the item's owner through the rule too: the owner policy covers only
-- the rows the caller wrote.
CREATE TEMPORARY TABLE sharing (tbl text, parent text, kind text, access text, authored boolean)
    ON COMMIT DROP;
INSERT INTO sharing VALUES
    ('goals', 'id', 'goal', 'upload', false),
    ('tasks', 'id', 'task', 'upload', false),
    ('habits', 'id', 'habit', 'upload', false),
    ('events', 'id', 'event', 'upload', false),
    ('appointments', 'id', 'appointment', 'upload', false),
    ('odysseys', 'id', 'odyssey', 'upload', false),

    ('goal_steps', 'goal_id', 'goal', 'edit', false),
    ('task_steps', 'task_id', 'task', 'edit', false),
    ('event_steps', 'event_id', 'event', 'edit', false),
    ('appointment_steps', 'appointment_id', 'appointment', 'edit', false),
    ('event_attendees', 'event_id', 'event', 'edit', false),
    ('appointment_attendees', 'appointment_id', 'appointment', 'edit', false),
    ('odyssey_items', 'odyssey_id', 'odyssey', 'edit', false),

    ('goal_tags', 'goal_id', 'goal', 'read', false),
    ('goal_categories', 'goal_id', 'goal', 'read', false),
    ('habit_apps', 'habit_id', 'habit', 'read', false),
    ('goal_partners', 'goal_id', 'goal', 'read', false),
    ('task_partners', 'task_id', 'task', 'read', false),
    ('habit_partners', 'habit_id', 'habit', 'read', false),
    ('event_partners', 'event_id', 'event', 'read', false),
    ('appointment_partners', 'appointment_id', 'appointment', 'read', false),
    ('odyssey_partners', 'odyssey_id', 'odyssey', 'read', false),
    ('goal_partner_events', 'goal_id', 'goal', 'read', false),
    ('event_partner_events', 'event_id', 'event', 'read', false),
    ('appointment_partner_events', 'appointment_id', 'appointment', 'read', false),

    ('goal_notes', 'goal_id', 'goal', 'read', true),
    ('task_notes', 'task_id', 'task', 'read', true),
    ('habit_notes', 'habit_id', 'habit', 'read', true),
    ('odyssey_notes', 'odyssey_id', 'odyssey', 'read', true),
    ('participant_progress', 'goal_id', 'goal', 'read', true),
    ('habit_logs', 'habit_id', 'habit', 'read', true);

DO $$
DECLARE
    rule record;
    readers text;
    editors text;
BEGIN
    FOR rule IN SELECT * FROM sharing LOOP
        readers := format('%I IN (SELECT private.shared_ids(%L))', rule.parent, rule.kind);
        IF rule.authored THEN
            readers := readers || format(' OR %I IN (SELECT private.owned_ids(%L))', rule.parent, rule.kind);
        END IF;
        EXECUTE format('CREATE POLICY shared_reads ON public.%I FOR SELECT TO authenticated USING (%s)',
            rule.tbl, readers);

        editors := format('%I IN (SELECT private.edited_ids(%L))', rule.parent, rule.kind);
        IF rule.access IN ('edit', 'upload') THEN
            EXECUTE format('CREATE POLICY editor_updates ON public.%I FOR UPDATE TO authenticated '
                           'USING (%s) WITH CHECK (%s)', rule.tbl, editors, editors);
            EXECUTE format('CREATE POLICY editor_inserts ON public.%I FOR INSERT TO authenticated '
                           'WITH CHECK (%s)', rule.tbl, editors);
        END IF;
        IF rule.access = 'edit' THEN
            EXECUTE format('CREATE POLICY editor_deletes ON public.%I FOR DELETE TO authenticated '
                           'USING (%s)', rule.tbl, editors);
        END IF;
    END LOOP;
END
$$;

-- Event and appointment notes: what a contributor keeps for the
-- contributors is not shown to people who only attend.
CREATE POLICY shared_reads ON public.event_notes FOR SELECT TO authenticated
    USING (event_id IN (SELECT private.owned_ids('event'))
        OR event_id IN (SELECT private.partnered_ids('event'))
        OR (NOT is_contributors_only AND event_id IN (SELECT private.shared_ids('event'))));
CREATE POLICY shared_reads ON public.appointment_notes FOR SELECT TO authenticated
    USING (appointment_id IN (SELECT private.owned_ids('appointment'))
        OR appointment_id IN (SELECT private.partnered_ids('appointment'))
        OR (NOT is_contributors_only AND appointment_id IN (SELECT private.shared_ids('appointment'))));

CREATE POLICY shared_reads ON public.note_attachments FOR SELECT TO authenticated
    USING (note_id IN (SELECT private.shared_note_ids()));

-- A partner may leave an item; changing anyone else's link is the owner's.
CREATE POLICY partner_leaves ON public.goal_partners FOR DELETE TO authenticated
    USING (partner_user_id = auth.uid());
CREATE POLICY partner_leaves ON public.task_partners FOR DELETE TO authenticated
    USING (partner_user_id = auth.uid());
CREATE POLICY partner_leaves ON public.habit_partners FOR DELETE TO authenticated
    USING (partner_user_id = auth.uid());
CREATE POLICY partner_leaves ON public.event_partners FOR DELETE TO authenticated
    USING (user_id = auth.uid());
CREATE POLICY partner_leaves ON public.appointment_partners FOR DELETE TO authenticated
    USING (user_id = auth.uid());
CREATE POLICY partner_leaves ON public.odyssey_partners FOR DELETE TO authenticated
    USING (user_id = auth.uid());

-- Partners write activity on the items they share (the owner through its
-- owner policy); the actor is always the caller.
CREATE POLICY partner_logs ON public.goal_partner_events FOR INSERT TO authenticated
    WITH CHECK (goal_id IN (SELECT private.partnered_ids('goal')));
CREATE POLICY partner_logs ON public.event_partner_events FOR INSERT TO authenticated
    WITH CHECK (event_id IN (SELECT private.partnered_ids('event')));
CREATE POLICY partner_logs ON public.appointment_partner_events FOR INSERT TO authenticated
    WITH CHECK (appointment_id IN (SELECT private.partnered_ids('appointment')));

-- Who acted is the caller, whatever the client wrote: the activity row's
-- actor, and the remover a removal names.
CREATE FUNCTION private.stamp_partner_event_actor() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF current_user = 'authenticated' THEN
        NEW.actor_user_id := auth.uid();
        IF jsonb_typeof(NEW.payload) = 'object' AND NEW.payload ? 'remover_user_id' THEN
            NEW.payload := jsonb_set(NEW.payload, '{remover_user_id}', to_jsonb(upper(auth.uid()::text)));
        END IF;
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER stamp_partner_event_actor BEFORE INSERT ON public.goal_partner_events
    FOR EACH ROW EXECUTE FUNCTION private.stamp_partner_event_actor();
CREATE TRIGGER stamp_partner_event_actor BEFORE INSERT ON public.event_partner_events
    FOR EACH ROW EXECUTE FUNCTION private.stamp_partner_event_actor();
CREATE TRIGGER stamp_partner_event_actor BEFORE INSERT ON public.appointment_partner_events
    FOR EACH ROW EXECUTE FUNCTION private.stamp_partner_event_actor();

-- An item keeps its owner: an editor's write, or an upload that names
-- someone else, never moves it to another account.
CREATE FUNCTION private.keep_item_owner() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF current_user IN ('authenticated', 'anon') AND NEW.user_id IS DISTINCT FROM OLD.user_id THEN
        RAISE EXCEPTION 'the owner of an item cannot be changed' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
END
$$;

DO $$
DECLARE
    item text;
BEGIN
    FOREACH item IN ARRAY ARRAY['goals', 'tasks', 'habits', 'events', 'appointments', 'odysseys'] LOOP
        EXECUTE format('CREATE TRIGGER keep_item_owner BEFORE UPDATE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.keep_item_owner()', item);
    END LOOP;
END
$$;

-- Teams: a member (or invitee) reads the team; members who joined see each
-- other; an invitee answers its own invitation (accepts it, or deletes the
-- row to decline) and changes nothing else.
CREATE POLICY member_reads ON public.teams FOR SELECT TO authenticated
    USING (id IN (SELECT private.member_team_ids()));
CREATE POLICY members_read_each_other ON public.team_members FOR SELECT TO authenticated
    USING (team_id IN (SELECT private.joined_team_ids()));
CREATE POLICY member_answers ON public.team_members FOR UPDATE TO authenticated
    USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
CREATE POLICY member_leaves ON public.team_members FOR DELETE TO authenticated
    USING (user_id = auth.uid());

CREATE FUNCTION private.guard_membership_answer() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF current_user NOT IN ('authenticated', 'anon') THEN
        RETURN NEW;
    END IF;
    -- The owner of the team (of both teams, when a row moves) manages it.
    IF EXISTS (SELECT FROM public.teams WHERE id = OLD.team_id AND owner_id = auth.uid())
       AND EXISTS (SELECT FROM public.teams WHERE id = NEW.team_id AND owner_id = auth.uid()) THEN
        RETURN NEW;
    END IF;
    IF (to_jsonb(NEW) - 'status' - 'updated_at') IS DISTINCT FROM (to_jsonb(OLD) - 'status' - 'updated_at')
       OR NEW.status NOT IN ('pending', 'accepted') THEN
        RAISE EXCEPTION 'a member only accepts its invitation' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER guard_membership_answer BEFORE UPDATE ON public.team_members
    FOR EACH ROW EXECUTE FUNCTION private.guard_membership_answer();
