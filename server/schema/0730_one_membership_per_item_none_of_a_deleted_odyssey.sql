-- An item is in an odyssey once, and in no odyssey that is deleted.
--
-- Each device gives a membership it makes an id of its own: the same goal
-- added to one odyssey on two devices was stored twice. And a membership
-- added on one device while another deleted the odyssey stayed live, so
-- every device that read it put the goal back into an odyssey that no longer
-- exists, where no list shows it.
--
-- Now a live membership of an item in an odyssey that already has one is
-- merged into it (the later change's position stays) and not stored; one of
-- a deleted odyssey is stored deleted; and an odyssey's deletion deletes its
-- live memberships, with the server's clock, so every reader's next pull
-- takes its members out of it.

-- The memberships already stored: of each pair, the live row changed last
-- stays with its position, dated from the pair's first membership; the
-- others are stored deleted, so each device's next pull drops its copy.
WITH pairs AS (
    SELECT id, row_number() OVER (PARTITION BY odyssey_id, item_id ORDER BY updated_at DESC, id) AS place,
        min(created_at) OVER (PARTITION BY odyssey_id, item_id) AS first_made
    FROM public.odyssey_items
    WHERE deleted_at IS NULL
)
UPDATE public.odyssey_items i
SET created_at = p.first_made
FROM pairs p
WHERE i.id = p.id AND p.place = 1 AND i.created_at <> p.first_made;

WITH pairs AS (
    SELECT id, row_number() OVER (PARTITION BY odyssey_id, item_id ORDER BY updated_at DESC, id) AS place
    FROM public.odyssey_items
    WHERE deleted_at IS NULL
)
UPDATE public.odyssey_items i
SET deleted_at = now(), updated_at = greatest(now(), i.updated_at)
FROM pairs p
WHERE i.id = p.id AND p.place > 1;

UPDATE public.odyssey_items i
SET deleted_at = now(), updated_at = greatest(now(), i.updated_at)
FROM public.odysseys o
WHERE o.id = i.odyssey_id AND o.deleted_at IS NOT NULL AND i.deleted_at IS NULL;

CREATE UNIQUE INDEX odyssey_items_one_live_per_item ON public.odyssey_items (odyssey_id, item_id)
    WHERE deleted_at IS NULL;

CREATE FUNCTION private.one_live_membership() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    kept public.odyssey_items;
BEGIN
    IF NEW.deleted_at IS NOT NULL THEN
        RETURN NEW;
    END IF;
    -- The odyssey's row is held until the caller's transaction ends, so a
    -- deletion of it stored at the same time waits for this row (and then
    -- deletes it) or this row waits for the deletion (and then sees it).
    PERFORM FROM public.odysseys WHERE id = NEW.odyssey_id FOR SHARE;
    IF EXISTS (SELECT FROM public.odysseys WHERE id = NEW.odyssey_id AND deleted_at IS NOT NULL) THEN
        NEW.deleted_at := now();
        RETURN NEW;
    END IF;
    SELECT * INTO kept FROM public.odyssey_items
    WHERE odyssey_id = NEW.odyssey_id AND item_id = NEW.item_id AND deleted_at IS NULL AND id <> NEW.id
    FOR UPDATE;
    IF NOT FOUND THEN
        RETURN NEW;
    END IF;
    IF NEW.updated_at > kept.updated_at THEN
        UPDATE public.odyssey_items SET order_index = NEW.order_index, updated_at = NEW.updated_at
        WHERE id = kept.id;
    END IF;
    IF TG_OP = 'INSERT' THEN
        RETURN NULL;
    END IF;
    -- A second membership brought back to life stays deleted.
    NEW.deleted_at := now();
    RETURN NEW;
END
$$;

CREATE FUNCTION private.delete_memberships_of_odyssey() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
BEGIN
    UPDATE public.odyssey_items
    SET deleted_at = now(), updated_at = greatest(now(), updated_at)
    WHERE odyssey_id = NEW.id AND deleted_at IS NULL;
    RETURN NULL;
END
$$;

REVOKE ALL ON FUNCTION private.one_live_membership(), private.delete_memberships_of_odyssey() FROM PUBLIC;

CREATE TRIGGER one_live_membership BEFORE INSERT OR UPDATE ON public.odyssey_items
    FOR EACH ROW EXECUTE FUNCTION private.one_live_membership();

CREATE TRIGGER delete_memberships_of_odyssey AFTER INSERT OR UPDATE OF deleted_at ON public.odysseys
    FOR EACH ROW WHEN (NEW.deleted_at IS NOT NULL)
    EXECUTE FUNCTION private.delete_memberships_of_odyssey();
