-- A participant's own settings of a habit someone shares with them (their
-- priority, difficulty, start date, target …), one row per habit and user,
-- kept on the server as a participant's goal settings are, so they follow
-- the user to every device. The owner's habit row is never touched by them.

CREATE TABLE public.participant_habit_settings (
    id uuid PRIMARY KEY,
    habit_id uuid NOT NULL REFERENCES public.habits (id) ON DELETE CASCADE,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    priority integer,
    difficulty integer,
    start_date timestamptz,
    target_value integer,
    target_unit text,
    target_per text,
    target_custom_unit text,
    category_id uuid,
    category_name text,
    manual_rank integer,
    paused_at timestamptz,
    paused_reason text,
    paused_until timestamptz,
    shortcut_name text,
    shortcut_enabled boolean NOT NULL DEFAULT false,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    deleted_at timestamptz,
    sync_stamp bigint NOT NULL DEFAULT 0,
    CONSTRAINT participant_habit_settings_habit_id_user_id_key UNIQUE (habit_id, user_id)
);
CREATE INDEX participant_habit_settings_user_id_sync_stamp_idx
    ON public.participant_habit_settings (user_id, sync_stamp);

SELECT private.stamp_times_on('public.participant_habit_settings');
CREATE TRIGGER keep_newer_row BEFORE UPDATE ON public.participant_habit_settings
    FOR EACH ROW EXECUTE FUNCTION private.keep_newer_row();
CREATE TRIGGER zz_stamp_sync_order BEFORE INSERT OR UPDATE ON public.participant_habit_settings
    FOR EACH ROW EXECUTE FUNCTION private.stamp_sync_order();

-- A participant's own rows (goal settings, habit settings, the applications
-- they link to a goal) are theirs to write on any item they own or that is
-- shared with them in any role: a viewer keeps their own priority too. The
-- item test is a set read once per statement, like every owner policy.
ALTER TABLE public.participant_habit_settings ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.participant_habit_settings FORCE ROW LEVEL SECURITY;
CREATE POLICY owner_all ON public.participant_habit_settings FOR ALL TO authenticated
    USING (user_id = auth.uid())
    WITH CHECK (user_id = auth.uid()
        AND habit_id IN (SELECT private.owned_ids('habit') UNION ALL SELECT private.shared_ids('habit')));

DROP POLICY owner_all ON public.participant_settings;
CREATE POLICY owner_all ON public.participant_settings FOR ALL TO authenticated
    USING (user_id = auth.uid())
    WITH CHECK (user_id = auth.uid()
        AND goal_id IN (SELECT private.owned_ids('goal') UNION ALL SELECT private.shared_ids('goal')));

DROP POLICY owner_all ON public.goal_apps;
CREATE POLICY owner_all ON public.goal_apps FOR ALL TO authenticated
    USING (user_id = auth.uid())
    WITH CHECK (user_id = auth.uid()
        AND goal_id IN (SELECT private.owned_ids('goal') UNION ALL SELECT private.shared_ids('goal')));
