-- A change order the server assigns, for the pulls' watermarks.
--
-- A row's "updated_at" is the time its writer made the edit, which decides
-- which of two edits wins; it says nothing about when the server got the
-- row. A device that was offline, or ran a work timer, uploads edits stamped
-- hours back, and a pull bounded by "updated_at" on another device has long
-- passed that time. So every synced row also carries "sync_stamp": the id of
-- the transaction that last inserted or changed it, set here and never taken
-- from the writer.
--
-- Transaction ids are taken when a transaction first writes and become
-- visible when it commits, in another order; a reader must not store a
-- watermark past a transaction still running. sync_changes() answers, with
-- the reads' question of what changed, the oldest transaction id its snapshot
-- still saw running (the snapshot's xmin): every transaction below it has
-- ended, so every row stamped below it that will ever be visible is visible to
-- the reads sent after the answer. A pull that read every changed row
-- successfully stores that horizon and next asks for stamps at or above it;
-- a row stamped by a transaction that commits later carries a stamp at or
-- above the horizon and is read then.
--
-- Rows that exist now get stamp 0: every store that synced before this
-- migration reads whole once (its stored watermark is a date, not a stamp).

CREATE FUNCTION private.stamp_sync_order() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    -- The stamp is the server's alone: what a writer sends for it is ignored.
    IF TG_OP = 'UPDATE' THEN
        NEW.sync_stamp := OLD.sync_stamp;
        -- An upload that changes nothing is no change another device must read.
        IF NEW IS NOT DISTINCT FROM OLD THEN
            RETURN NEW;
        END IF;
    END IF;
    NEW.sync_stamp := pg_current_xact_id()::text::bigint;
    RETURN NEW;
END
$$;

-- The tables the pulls read by change, and whether their reads name the
-- owner: those are read by (user_id, sync_stamp), the rest (children of
-- items and the items others share, narrowed by row security) by sync_stamp.
-- The trigger is named to run after every other BEFORE trigger of the table
-- (they run in name order), so it sees the row as it will be stored.
DO $$
DECLARE
    synced record;
BEGIN
    FOR synced IN SELECT * FROM (VALUES
        ('categories', true), ('tags', true), ('entity_type_colors', true), ('goals', true),
        ('timer_sessions', true), ('goal_notifications', true), ('goal_apps', true),
        ('task_notifications', true), ('reminders', true), ('reminder_notifications', true),
        ('habit_logs', true), ('time_blocks', true), ('timeline_settings', true),
        ('goal_steps', false), ('goal_notes', false), ('goal_tags', false), ('goal_categories', false),
        ('note_attachments', false), ('participant_progress', false), ('participant_settings', false),
        ('tasks', false), ('task_steps', false), ('task_notes', false),
        ('habits', false), ('habit_notes', false), ('habit_apps', false),
        ('events', false), ('event_steps', false), ('event_notes', false), ('event_attendees', false),
        ('appointments', false), ('appointment_steps', false), ('appointment_notes', false),
        ('appointment_attendees', false),
        ('odysseys', false), ('odyssey_items', false), ('odyssey_notes', false)
    ) AS tables (name, by_owner)
    LOOP
        EXECUTE format('ALTER TABLE public.%I ADD COLUMN sync_stamp bigint NOT NULL DEFAULT 0', synced.name);
        EXECUTE format('CREATE TRIGGER zz_stamp_sync_order BEFORE INSERT OR UPDATE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.stamp_sync_order()', synced.name);
        IF synced.by_owner THEN
            EXECUTE format('CREATE INDEX %I ON public.%I (user_id, sync_stamp)',
                synced.name || '_user_id_sync_stamp_idx', synced.name);
        ELSE
            EXECUTE format('CREATE INDEX %I ON public.%I (sync_stamp)',
                synced.name || '_sync_stamp_idx', synced.name);
        END IF;
    END LOOP;
END
$$;

-- The one question of a pull, before any read: the horizon described above,
-- and for every synced table whether it holds a row the caller may read that
-- changed at or after p_since (deleted rows included). A table answered
-- false has nothing for any read of it bounded by p_since, whatever that
-- read's other filters: each answer is the EXISTS of the widest such read,
-- under the caller's own rights (SECURITY INVOKER). Without p_since (a full
-- pull) only the horizon is answered. Planned for the values of each call,
-- so every EXISTS is an index range scan from p_since.
CREATE FUNCTION public.sync_changes(p_since bigint, p_user_id uuid) RETURNS jsonb
    LANGUAGE plpgsql
    STABLE
    SECURITY INVOKER
    SET search_path = ''
    SET plan_cache_mode = force_custom_plan
AS $$
DECLARE
    horizon bigint := pg_snapshot_xmin(pg_current_snapshot())::text::bigint;
BEGIN
    IF p_since IS NULL THEN
        RETURN jsonb_build_object('horizon', horizon);
    END IF;
    RETURN jsonb_build_object(
        'horizon', horizon,
        'categories', EXISTS (SELECT 1 FROM public.categories WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'tags', EXISTS (SELECT 1 FROM public.tags WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'entity_type_colors', EXISTS (SELECT 1 FROM public.entity_type_colors
                                      WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'goals', EXISTS (SELECT 1 FROM public.goals WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'timer_sessions', EXISTS (SELECT 1 FROM public.timer_sessions
                                  WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'goal_notifications', EXISTS (SELECT 1 FROM public.goal_notifications
                                      WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'goal_apps', EXISTS (SELECT 1 FROM public.goal_apps WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'task_notifications', EXISTS (SELECT 1 FROM public.task_notifications
                                      WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'reminders', EXISTS (SELECT 1 FROM public.reminders WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'reminder_notifications', EXISTS (SELECT 1 FROM public.reminder_notifications
                                          WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'habit_logs', EXISTS (SELECT 1 FROM public.habit_logs WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'time_blocks', EXISTS (SELECT 1 FROM public.time_blocks
                               WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'timeline_settings', EXISTS (SELECT 1 FROM public.timeline_settings
                                     WHERE user_id = p_user_id AND sync_stamp >= p_since),
        'goal_steps', EXISTS (SELECT 1 FROM public.goal_steps WHERE sync_stamp >= p_since),
        'goal_notes', EXISTS (SELECT 1 FROM public.goal_notes WHERE sync_stamp >= p_since),
        'goal_tags', EXISTS (SELECT 1 FROM public.goal_tags WHERE sync_stamp >= p_since),
        'goal_categories', EXISTS (SELECT 1 FROM public.goal_categories WHERE sync_stamp >= p_since),
        'note_attachments', EXISTS (SELECT 1 FROM public.note_attachments WHERE sync_stamp >= p_since),
        'participant_progress', EXISTS (SELECT 1 FROM public.participant_progress WHERE sync_stamp >= p_since),
        'participant_settings', EXISTS (SELECT 1 FROM public.participant_settings WHERE sync_stamp >= p_since),
        'tasks', EXISTS (SELECT 1 FROM public.tasks WHERE sync_stamp >= p_since),
        'task_steps', EXISTS (SELECT 1 FROM public.task_steps WHERE sync_stamp >= p_since),
        'task_notes', EXISTS (SELECT 1 FROM public.task_notes WHERE sync_stamp >= p_since),
        'habits', EXISTS (SELECT 1 FROM public.habits WHERE sync_stamp >= p_since),
        'habit_notes', EXISTS (SELECT 1 FROM public.habit_notes WHERE sync_stamp >= p_since),
        'habit_apps', EXISTS (SELECT 1 FROM public.habit_apps WHERE sync_stamp >= p_since),
        'events', EXISTS (SELECT 1 FROM public.events WHERE sync_stamp >= p_since),
        'event_steps', EXISTS (SELECT 1 FROM public.event_steps WHERE sync_stamp >= p_since),
        'event_notes', EXISTS (SELECT 1 FROM public.event_notes WHERE sync_stamp >= p_since),
        'event_attendees', EXISTS (SELECT 1 FROM public.event_attendees WHERE sync_stamp >= p_since),
        'appointments', EXISTS (SELECT 1 FROM public.appointments WHERE sync_stamp >= p_since),
        'appointment_steps', EXISTS (SELECT 1 FROM public.appointment_steps WHERE sync_stamp >= p_since),
        'appointment_notes', EXISTS (SELECT 1 FROM public.appointment_notes WHERE sync_stamp >= p_since),
        'appointment_attendees', EXISTS (SELECT 1 FROM public.appointment_attendees WHERE sync_stamp >= p_since),
        'odysseys', EXISTS (SELECT 1 FROM public.odysseys WHERE sync_stamp >= p_since),
        'odyssey_items', EXISTS (SELECT 1 FROM public.odyssey_items WHERE sync_stamp >= p_since),
        'odyssey_notes', EXISTS (SELECT 1 FROM public.odyssey_notes WHERE sync_stamp >= p_since),
        -- Shared goals are read whole while any link is live: a link that
        -- ends is removed, and only the whole list shows it.
        'goal_partners', EXISTS (SELECT 1 FROM public.v_goal_partners_detailed
                                 WHERE user_id = p_user_id AND status = 'active'));
END
$$;

REVOKE EXECUTE ON FUNCTION public.sync_changes(bigint, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.sync_changes(bigint, uuid) TO authenticated, service_role;

-- The goal domain's question now goes through sync_changes().
DROP FUNCTION public.goal_domain_changes(timestamptz, uuid);
