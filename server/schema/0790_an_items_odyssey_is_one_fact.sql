-- An item is in one odyssey at a time, and the later move decides.
--
-- 0730 kept one live membership per odyssey and item, though an item belongs
-- to one odyssey: a goal moved to Spain on one device and to Japan later on
-- another was stored in both, and a later "take it out" left it in the
-- earlier one. And an odyssey's deletion deleted its memberships with the
-- server's clock, so a rename made after the deletion on another device
-- brought the odyssey back without its members.
--
-- Now an item has one live membership. Of two memberships of an item, the
-- one changed later stands and the other is stored deleted at its time; a
-- membership older than the item's removal from an odyssey (the user's, not
-- an odyssey's deletion) is stored deleted, and a removal later than the
-- item's live membership takes that one out too. An odyssey's deletion
-- deletes its memberships at the deletion's own time, and a later change
-- that brings the odyssey back brings them back with it.

-- The memberships already stored: of each item's live rows, the one changed
-- last stays; the others are stored deleted at its time.
WITH ranked AS (
    SELECT id, row_number() OVER (PARTITION BY item_id ORDER BY updated_at DESC, id) AS place,
        first_value(updated_at) OVER (PARTITION BY item_id ORDER BY updated_at DESC, id) AS latest
    FROM public.odyssey_items
    WHERE deleted_at IS NULL
)
UPDATE public.odyssey_items i
SET deleted_at = r.latest, updated_at = greatest(r.latest, i.updated_at)
FROM ranked r
WHERE i.id = r.id AND r.place > 1;

DROP INDEX public.odyssey_items_one_live_per_item;
CREATE UNIQUE INDEX odyssey_items_one_live_per_item ON public.odyssey_items (item_id) WHERE deleted_at IS NULL;

CREATE OR REPLACE FUNCTION private.one_live_membership() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    kept public.odyssey_items;
    gone timestamptz;
    taken_out timestamptz;
BEGIN
    IF NEW.deleted_at IS NOT NULL THEN
        RETURN NEW;
    END IF;
    -- The odyssey's row is held until the caller's transaction ends, so a
    -- deletion of it stored at the same time waits for this row (and then
    -- deletes it) or this row waits for the deletion (and then sees it).
    SELECT deleted_at INTO gone FROM public.odysseys WHERE id = NEW.odyssey_id FOR SHARE;
    IF gone IS NOT NULL THEN
        -- Dated by the odyssey's deletion: a later change that brings the
        -- odyssey back brings this member back with the others.
        NEW.deleted_at := gone;
        NEW.updated_at := greatest(NEW.updated_at, gone);
        RETURN NEW;
    END IF;
    -- The item taken out of an odyssey after this membership was made: the
    -- later removal stands. A removal that came with an odyssey's deletion
    -- (dated by it) is the odyssey's, not the item's.
    SELECT max(i.deleted_at) INTO taken_out
    FROM public.odyssey_items i
    JOIN public.odysseys o ON o.id = i.odyssey_id
    WHERE i.item_id = NEW.item_id AND i.id <> NEW.id AND i.deleted_at > NEW.updated_at
        AND o.deleted_at IS DISTINCT FROM i.deleted_at;
    IF taken_out IS NOT NULL THEN
        NEW.deleted_at := taken_out;
        NEW.updated_at := taken_out;
        RETURN NEW;
    END IF;
    SELECT * INTO kept FROM public.odyssey_items
    WHERE item_id = NEW.item_id AND deleted_at IS NULL AND id <> NEW.id
    FOR UPDATE;
    IF NOT FOUND THEN
        RETURN NEW;
    END IF;
    IF kept.odyssey_id = NEW.odyssey_id THEN
        -- The same membership made on two devices: merged into the first,
        -- the later change's position stays.
        IF NEW.updated_at > kept.updated_at THEN
            UPDATE public.odyssey_items SET order_index = NEW.order_index, updated_at = NEW.updated_at
            WHERE id = kept.id;
        END IF;
        IF TG_OP = 'INSERT' THEN
            RETURN NULL;
        END IF;
        NEW.deleted_at := greatest(NEW.updated_at, kept.updated_at);
        NEW.updated_at := NEW.deleted_at;
        RETURN NEW;
    END IF;
    -- Moved to another odyssey: the later move stands, the other one is
    -- stored deleted at the time of the move that beat it.
    IF NEW.updated_at > kept.updated_at THEN
        UPDATE public.odyssey_items SET deleted_at = NEW.updated_at, updated_at = NEW.updated_at
        WHERE id = kept.id;
        RETURN NEW;
    END IF;
    NEW.deleted_at := kept.updated_at;
    NEW.updated_at := kept.updated_at;
    RETURN NEW;
END
$$;

-- A device's removal of an item's membership takes the item out of its
-- odyssey as of the removal's time: a membership elsewhere made before it (a
-- move on another device this one never heard of) goes too. Only a device's
-- own write: the server's functions remove memberships for reasons of their own.
CREATE FUNCTION private.take_out_of_odyssey() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    IF pg_trigger_depth() > 1 THEN
        RETURN NULL;
    END IF;
    UPDATE public.odyssey_items
    SET deleted_at = NEW.deleted_at, updated_at = NEW.deleted_at
    WHERE item_id = NEW.item_id AND id <> NEW.id AND deleted_at IS NULL AND updated_at < NEW.deleted_at;
    RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION private.delete_memberships_of_odyssey() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    UPDATE public.odyssey_items
    SET deleted_at = NEW.deleted_at, updated_at = greatest(NEW.deleted_at, updated_at)
    WHERE odyssey_id = NEW.id AND deleted_at IS NULL;
    RETURN NULL;
END
$$;

-- An odyssey brought back by a change later than its deletion: the members
-- its deletion took (dated by it) come back, each as one live membership of
-- its item, with its own time (a member moved elsewhere meanwhile stays
-- where that later move put it).
CREATE FUNCTION private.restore_memberships_of_odyssey() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    UPDATE public.odyssey_items
    SET deleted_at = NULL
    WHERE odyssey_id = NEW.id AND deleted_at = OLD.deleted_at;
    RETURN NULL;
END
$$;

REVOKE ALL ON FUNCTION private.take_out_of_odyssey(), private.restore_memberships_of_odyssey() FROM PUBLIC;

CREATE TRIGGER take_out_of_odyssey AFTER UPDATE OF deleted_at ON public.odyssey_items
    FOR EACH ROW WHEN (NEW.deleted_at IS NOT NULL AND OLD.deleted_at IS DISTINCT FROM NEW.deleted_at)
    EXECUTE FUNCTION private.take_out_of_odyssey();

CREATE TRIGGER restore_memberships_of_odyssey AFTER UPDATE OF deleted_at ON public.odysseys
    FOR EACH ROW WHEN (OLD.deleted_at IS NOT NULL AND NEW.deleted_at IS NULL)
    EXECUTE FUNCTION private.restore_memberships_of_odyssey();
