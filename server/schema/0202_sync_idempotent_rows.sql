-- Uploads that leave an unchanged row as it was, and indexes for the reads
-- of what changed since a device's last pull.
--
-- A client fills every column it sends with its own value; a column a row
-- holds as NULL but a client always sends with a value (the rescheduling
-- settings, a goal's status and time of day, a step's "pending") would change on the first re-send of an
-- otherwise unchanged row, and the timestamp trigger would then stamp it as
-- new, so every device re-reads it. The columns default to what the clients
-- send, and rows that hold NULL get that value without a new stamp.

ALTER TABLE public.goals
    ALTER COLUMN status SET DEFAULT 'todo',
    ALTER COLUMN time_of_day_type SET DEFAULT 'morning',
    ALTER COLUMN auto_reschedule_enabled SET DEFAULT false,
    ALTER COLUMN auto_reschedule_on_miss SET DEFAULT true,
    ALTER COLUMN auto_reschedule_buffer_days SET DEFAULT 1;
ALTER TABLE public.participant_settings
    ALTER COLUMN auto_reschedule_enabled SET DEFAULT false,
    ALTER COLUMN auto_reschedule_on_miss SET DEFAULT true,
    ALTER COLUMN auto_reschedule_buffer_days SET DEFAULT 1;
ALTER TABLE public.tasks
    ALTER COLUMN auto_reschedule_enabled SET DEFAULT false,
    ALTER COLUMN auto_reschedule_on_miss SET DEFAULT true,
    ALTER COLUMN auto_reschedule_buffer_days SET DEFAULT 1;
ALTER TABLE public.goal_steps ALTER COLUMN pending SET DEFAULT false;
ALTER TABLE public.task_steps ALTER COLUMN pending SET DEFAULT false;
ALTER TABLE public.event_steps ALTER COLUMN pending SET DEFAULT false;
ALTER TABLE public.appointment_steps ALTER COLUMN pending SET DEFAULT false;

DO $$
DECLARE
    target record;
BEGIN
    FOR target IN
        SELECT * FROM (VALUES
            ('goals', 'status', quote_literal('todo')),
            ('goals', 'auto_reschedule_enabled', 'false'),
            ('goals', 'auto_reschedule_on_miss', 'true'),
            ('goals', 'auto_reschedule_buffer_days', '1'),
            ('participant_settings', 'auto_reschedule_enabled', 'false'),
            ('participant_settings', 'auto_reschedule_on_miss', 'true'),
            ('participant_settings', 'auto_reschedule_buffer_days', '1'),
            ('tasks', 'auto_reschedule_enabled', 'false'),
            ('tasks', 'auto_reschedule_on_miss', 'true'),
            ('tasks', 'auto_reschedule_buffer_days', '1'),
            ('goal_steps', 'pending', 'false'),
            ('task_steps', 'pending', 'false'),
            ('event_steps', 'pending', 'false'),
            ('appointment_steps', 'pending', 'false')
        ) AS filled (tab, col, value)
    LOOP
        -- Filling a default is no change a device must pull again.
        EXECUTE format('ALTER TABLE public.%I DISABLE TRIGGER stamp_row_times', target.tab);
        EXECUTE format('UPDATE public.%I SET %I = %s WHERE %I IS NULL',
            target.tab, target.col, target.value, target.col);
        EXECUTE format('ALTER TABLE public.%I ENABLE TRIGGER stamp_row_times', target.tab);
    END LOOP;
    -- A goal without a time of day travels as "morning" unless it has custom
    -- times, which travel without a type.
    ALTER TABLE public.goals DISABLE TRIGGER stamp_row_times;
    UPDATE public.goals SET time_of_day_type = 'morning'
        WHERE time_of_day_type IS NULL AND custom_start_time IS NULL AND custom_end_time IS NULL;
    ALTER TABLE public.goals ENABLE TRIGGER stamp_row_times;
END
$$;

-- The pulls ask these tables for rows changed since a time without naming
-- an owner (row security narrows them to the caller's); without an index
-- on the time every such read walks the whole table.
CREATE INDEX goal_steps_updated_at_idx ON public.goal_steps (updated_at);
CREATE INDEX goal_notes_updated_at_idx ON public.goal_notes (updated_at);
CREATE INDEX goal_tags_created_at_idx ON public.goal_tags (created_at);
CREATE INDEX goal_categories_created_at_idx ON public.goal_categories (created_at);
CREATE INDEX participant_progress_updated_at_idx ON public.participant_progress (updated_at);
CREATE INDEX participant_settings_updated_at_idx ON public.participant_settings (updated_at);
