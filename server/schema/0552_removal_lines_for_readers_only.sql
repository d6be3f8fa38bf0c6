-- A removal writes a line in the deletion log only for accounts that could
-- read the row, and no account makes the server write more than so many
-- lines an hour for any other account.
--
-- An event's or appointment's owner may name any account as an attendee
-- without asking (the row starts unanswered and shows that account nothing),
-- and each removal of such a row wrote a line for the named account: planted
-- and removed in a loop, the rows grew a stranger's log without end, and
-- every device of theirs read it at each sync. The named account now gets
-- the line only once it answered; the item's owner, its live partners and
-- the attendees who attend get theirs as before.
CREATE OR REPLACE FUNCTION private.removal_readers(tbl text, r record) RETURNS SETOF uuid
    LANGUAGE plpgsql
    STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    answers constant text[] := ARRAY['attending', 'declined', 'cant_attend'];
BEGIN
    CASE tbl
    WHEN 'teams' THEN
        RETURN NEXT r.owner_id;
    WHEN 'team_members' THEN
        -- A membership removed with its team leaves the team's line alone.
        RETURN QUERY SELECT t.owner_id FROM public.teams t WHERE t.id = r.team_id;
    WHEN 'odyssey_partners' THEN
        RETURN NEXT r.user_id;
    WHEN 'event_attendees' THEN
        IF r.rsvp_status = ANY (answers) THEN
            RETURN NEXT r.user_id;
        END IF;
        RETURN QUERY SELECT e.user_id FROM public.events e WHERE e.id = r.event_id;
        RETURN QUERY SELECT p.user_id FROM public.event_partners p
            WHERE p.event_id = r.event_id AND p.status IN ('active', 'accepted');
        RETURN QUERY SELECT a.user_id FROM public.event_attendees a
            WHERE a.event_id = r.event_id AND a.rsvp_status = 'attending';
    WHEN 'appointment_attendees' THEN
        IF r.rsvp_status = ANY (answers) THEN
            RETURN NEXT r.user_id;
        END IF;
        RETURN QUERY SELECT e.user_id FROM public.appointments e WHERE e.id = r.appointment_id;
        RETURN QUERY SELECT p.user_id FROM public.appointment_partners p
            WHERE p.appointment_id = r.appointment_id AND p.status IN ('active', 'accepted');
        RETURN QUERY SELECT a.user_id FROM public.appointment_attendees a
            WHERE a.appointment_id = r.appointment_id AND a.rsvp_status = 'attending';
    END CASE;
END
$$;

-- Lines one account caused for another this hour: one row per pair, its
-- count started again when the hour turns.
CREATE TABLE private.lines_for_others (
    actor uuid NOT NULL,
    reader uuid NOT NULL,
    hour timestamptz NOT NULL,
    lines integer NOT NULL,
    PRIMARY KEY (actor, reader)
);

-- Any line a caller's write makes for someone else counts, whatever made it
-- (a removed attendee, a goal's tag link, a membership): past 500 in an
-- hour the write is refused, and the server's log names who and for whom.
-- Far more than an owner tidying a large event causes; the server's own
-- work (an account removed) has no caller and is not counted.
CREATE FUNCTION private.bound_lines_for_others() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := auth.uid();
    this_hour constant timestamptz := date_trunc('hour', now());
    bound constant integer := 500;
    written integer;
BEGIN
    IF caller IS NULL OR NEW.user_id = caller THEN
        RETURN NEW;
    END IF;
    INSERT INTO private.lines_for_others AS counted (actor, reader, hour, lines)
        VALUES (caller, NEW.user_id, this_hour, 1)
        ON CONFLICT (actor, reader) DO UPDATE
            SET lines = CASE WHEN counted.hour = this_hour THEN counted.lines + 1 ELSE 1 END, hour = this_hour
        RETURNING lines INTO written;
    IF written > bound THEN
        RAISE LOG 'deletion log: % caused more than % lines this hour for %; refused', caller, bound, NEW.user_id;
        RAISE EXCEPTION 'Too many removals this hour reach another person''s lists; try again later'
            USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION private.bound_lines_for_others() FROM PUBLIC;

-- Every line is written as an insert (a line already there is restamped by
-- its conflict), so each write is counted once.
CREATE TRIGGER bound_lines_for_others BEFORE INSERT ON public.sync_deletions
    FOR EACH ROW EXECUTE FUNCTION private.bound_lines_for_others();
