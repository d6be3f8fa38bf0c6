-- A reminder rings once for an account, whichever of its computers rang it.
--
-- The computer that delivers a reminder (shows it, whether the person then
-- opens, snoozes or dismisses it) writes the fire time it delivered into the
-- person's notification row; every other computer of the account that learns
-- of it withdraws the reminder it had armed for that time, and one that was
-- closed at that time does not show it as missed when it starts.
--
-- A delivery is a fact, not an edit the person made: it must not lose to an
-- edit made elsewhere before it reached the server, nor may an edit sent by a
-- computer that had not heard of it take it away. So the later of the stored
-- and the incoming delivery is kept whichever edit wins the row, a delivery
-- sent on an older copy of the row keeps the stored edit it meets, and a
-- delivery alone keeps the row's edit time (stamp_row_times would make it
-- the server's time, and so an edit that beats every one made before it
-- reached the server).
ALTER TABLE public.goal_notifications ADD COLUMN delivered_fire_at timestamptz;
ALTER TABLE public.task_notifications ADD COLUMN delivered_fire_at timestamptz;
ALTER TABLE public.reminder_notifications ADD COLUMN delivered_fire_at timestamptz;

-- Runs before keep_newer_row (triggers run in name order): where the stored
-- edit is later, the stored row goes on with the later delivery, and
-- keep_newer_row then finds nothing older to refuse.
CREATE FUNCTION private.keep_later_delivery() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
DECLARE
    delivered timestamptz := GREATEST(OLD.delivered_fire_at, NEW.delivered_fire_at);
BEGIN
    IF current_user IN ('authenticated', 'anon')
        AND LEAST(NEW.updated_at, now() + interval '1 minute') < OLD.updated_at THEN
        NEW := OLD;
    END IF;
    NEW.delivered_fire_at := delivered;
    RETURN NEW;
END
$$;

-- Runs after stamp_row_times: a write that changed nothing but the delivery
-- goes on with the edit time the row had. A write that brings no new delivery
-- is an edit, even one that only touches its edit time.
CREATE FUNCTION private.keep_edit_time_of_a_delivery() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
DECLARE
    besides record := NEW;
BEGIN
    besides.delivered_fire_at := OLD.delivered_fire_at;
    besides.updated_at := OLD.updated_at;
    IF NEW.delivered_fire_at IS DISTINCT FROM OLD.delivered_fire_at AND besides IS NOT DISTINCT FROM OLD THEN
        NEW.updated_at := OLD.updated_at;
    END IF;
    RETURN NEW;
END
$$;

DO $$
DECLARE
    synced text;
BEGIN
    FOREACH synced IN ARRAY ARRAY['goal_notifications', 'task_notifications', 'reminder_notifications'] LOOP
        EXECUTE format('CREATE TRIGGER keep_delivered_reminder BEFORE UPDATE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.keep_later_delivery()', synced);
        EXECUTE format('CREATE TRIGGER stamp_rows_delivered_alone BEFORE UPDATE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.keep_edit_time_of_a_delivery()', synced);
    END LOOP;
END
$$;
