-- Every function argument has its parameter's type.
--
-- The gateway passes a JSON string given for a json or jsonb parameter as
-- that string, not as the text inside it, so "[]" sent as a string is no
-- list. The functions taking jsonb refuse a value of the wrong shape with
-- 22023 (invalid parameter value), as replace_unavailable_blocks does for a
-- list of blocks that is not an array; an activity's payload is an object.

CREATE OR REPLACE FUNCTION public.log_partner_event(p_goal_id uuid, p_type text, p_target_user_id uuid DEFAULT NULL,
    p_payload jsonb DEFAULT '{}') RETURNS void
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    caller constant uuid := private.signed_in_caller();
    people uuid[];
BEGIN
    SELECT array_agg(person) INTO people FROM (
        SELECT user_id AS person FROM public.goals WHERE id = p_goal_id
        UNION ALL
        SELECT partner_user_id FROM public.goal_partners
            WHERE goal_id = p_goal_id AND status IN ('active', 'accepted')) AS members;
    IF people IS NULL OR NOT caller = ANY (people) THEN
        RAISE EXCEPTION 'Only the people of a goal write its activity' USING ERRCODE = '42501';
    END IF;
    IF p_target_user_id IS NOT NULL AND NOT p_target_user_id = ANY (people) THEN
        RAISE EXCEPTION 'The target does not share this goal' USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(btrim(p_type), '') = '' THEN
        RAISE EXCEPTION 'An activity needs a type' USING ERRCODE = 'P0001';
    END IF;
    IF p_payload IS NOT NULL AND jsonb_typeof(p_payload) <> 'object' THEN
        RAISE EXCEPTION 'The payload must be an object' USING ERRCODE = '22023';
    END IF;
    INSERT INTO public.goal_partner_events (goal_id, actor_user_id, target_user_id, type, payload)
        VALUES (p_goal_id, caller, p_target_user_id, p_type, coalesce(p_payload, '{}'));
END
$$;
