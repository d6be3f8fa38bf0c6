-- The pull's question asks after the applications linked to goals and habits.
--
-- A quiet sync read both link tables whole, and their deletions, on every
-- pull: four requests for an answer that was nearly always "nothing". Both
-- tables carry the change stamp; asked after, a pull reads them only when a
-- link changed past its watermark (or a habit new to the device needs its
-- links, which the client reads whatever the answer).
INSERT INTO private.sync_changes_tables (table_name) VALUES ('goal_apps'), ('habit_apps');
SELECT private.define_sync_changes();
