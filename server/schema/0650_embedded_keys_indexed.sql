-- A reply that embeds a table's rows finds them by their foreign key; with
-- no index on it each parent row scanned the whole child table, so one read
-- over a user's many goals held a connection for half a minute. Every
-- foreign key a reply can embed leads its own index (a test compares the
-- catalogue with the indexes); these were the ones without.
CREATE INDEX IF NOT EXISTS goal_apps_goal_id_idx ON public.goal_apps (goal_id);
CREATE INDEX IF NOT EXISTS goal_categories_category_id_idx ON public.goal_categories (category_id);
CREATE INDEX IF NOT EXISTS goal_notifications_goal_id_idx ON public.goal_notifications (goal_id);
CREATE INDEX IF NOT EXISTS goal_tags_tag_id_idx ON public.goal_tags (tag_id);
CREATE INDEX IF NOT EXISTS reminder_notifications_reminder_id_idx ON public.reminder_notifications (reminder_id);
CREATE INDEX IF NOT EXISTS task_notifications_task_id_idx ON public.task_notifications (task_id);
